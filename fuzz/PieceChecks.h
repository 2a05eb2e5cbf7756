// What every consumer of the convex decomposition relies on, checked on its output; a broken promise aborts
// with a line saying which, so the fuzzer keeps the input.
#pragma once

#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/geometry/ConvexDecomposition.h"

namespace fuzzing {

[[noreturn]] inline void broken(const char* promise, double value) {
    std::fprintf(stderr, "decomposition broke its promise: %s (%g)\n", promise, value);
    std::abort();
}

inline double ringArea(std::span<const platform::Vector2> ring) {
    double twice = 0.0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const platform::Vector2 a = ring[i];
        const platform::Vector2 b = ring[(i + 1) % ring.size()];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return twice * 0.5;
}

// The smallest distance across a convex piece: its narrowest extent over its own edge directions.
inline double thickness(std::span<const platform::Vector2> piece) {
    double thinnest = INFINITY;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        const platform::Vector2 a = piece[i], b = piece[(i + 1) % piece.size()];
        const double ex = double(b.x) - a.x, ey = double(b.y) - a.y, length = std::hypot(ex, ey);
        double deepest = 0.0;
        for (const platform::Vector2 p : piece)
            deepest = std::max(deepest, (ex * (double(p.y) - a.y) - ey * (double(p.x) - a.x)) / length);
        thinnest = std::min(thinnest, deepest);
    }
    return thinnest;
}

// Each piece: 3..8 vertices, counter-clockwise and strictly convex, no two vertices closer than the weld
// distance, at least that thick, an area of at least kMinPieceArea (far above what Box2D's centroid asserts),
// and taken by Box2D. Returns the pieces' total area.
inline double checkPieces(const std::vector<std::vector<platform::Vector2>>& pieces) {
    double total = 0.0;
    for (const auto& piece : pieces) {
        const int n = static_cast<int>(piece.size());
        if (n < 3 || n > platform::kMaxPieceVertices) broken("3..8 vertices", n);
        for (int i = 0; i < n; ++i) {
            const platform::Vector2 a = piece[i], b = piece[(i + 1) % n], c = piece[(i + 2) % n];
            if (!std::isfinite(a.x) || !std::isfinite(a.y)) broken("finite vertices", a.x);
            const double turn = (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - b.y) -
                                (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - b.x);
            if (turn <= 0.0) broken("strictly convex, counter-clockwise", turn);
            for (int j = i + 1; j < n; ++j) {
                const double d =
                    std::hypot(static_cast<double>(piece[j].x) - a.x, static_cast<double>(piece[j].y) - a.y);
                if (d < platform::kMinPieceVertexDistance * 0.999) broken("vertices apart", d);
            }
        }
        const double area = ringArea(piece);
        if (area < platform::kMinPieceArea * 0.999) broken("area of at least kMinPieceArea", area);
        const double thick = thickness(piece);
        if (thick < platform::kMinPieceVertexDistance * 0.999)
            broken("at least the weld distance thick", thick);
        b2Vec2 points[b2_maxPolygonVertices];
        for (int i = 0; i < n; ++i) points[i] = {piece[i].x, piece[i].y};
        b2PolygonShape shape;
        shape.Set(points, n);  // asserts (aborts) on what it cannot take
        // Box2D may drop a vertex it finds collinear in float; the polygon must stay one.
        if (shape.m_count < 3) broken("Box2D keeps a polygon", shape.m_count);
        total += area;
    }
    return total;
}

// The outline's area must be what the pieces cover: welding moves corners and slivers thinner than the
// weld distance go, a band along the outline.
inline void expectAreaCovered(std::span<const platform::Vector2> outline, double covered) {
    double perimeter = 0.0;
    for (std::size_t i = 0; i < outline.size(); ++i)
        perimeter += platform::Vector2::distance(outline[i], outline[(i + 1) % outline.size()]);
    const double expected = std::fabs(ringArea(outline));
    const double slack = perimeter * platform::kMinPieceVertexDistance * 1.2 + expected * 1e-4 + 1e-6;
    if (std::fabs(covered - expected) > slack)
        broken("a simple polygon's area is covered", covered - expected);
}

}  // namespace fuzzing
