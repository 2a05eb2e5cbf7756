/*
 * Checks circles, polygons and edges and turns the accepted ones into Box2D shapes. The make
 * functions return a piece within Box2D's limits or nothing; massData and createFixture rebuild
 * the shape from it without checking again, so a piece filled in by hand must keep the same
 * limits. Polygons go through welding, gift wrapping and an area test, and the vertices stored are
 * the hull, not the input.
 */
#include "platform/physics/ShapePiece.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <cmath>
#include <cstring>
#include <functional>

namespace platform {
namespace {

bool finite(b2Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Twice the area, summed as b2PolygonShape's centroid computation does (fan from the first vertex).
float fanArea(std::span<const b2Vec2> vs) {
    const b2Vec2 s = vs[0];
    float area = 0.0f;
    for (std::size_t i = 1; i + 1 < vs.size(); ++i) area += 0.5f * b2Cross(vs[i] - s, vs[i + 1] - s);
    return area;
}

// Gift wrapping as in b2PolygonShape::Set, so the hull we accept is the hull Box2D will build.
int giftWrap(const b2Vec2* ps, int n, int* hull) {
    // Starts at the rightmost point, the lowest on a tie, which is sure to be a hull corner.
    int i0 = 0;
    float x0 = ps[0].x;
    for (int i = 1; i < n; ++i) {
        const float x = ps[i].x;
        if (x > x0 || (x == x0 && ps[i].y < ps[i0].y)) {
            i0 = i;
            x0 = x;
        }
    }
    int m = 0;
    int ih = i0;
    for (;;) {
        // Stops before hull overflows if rounding keeps the walk from closing; the caller rejects
        // the polygon on 0.
        if (m >= b2_maxPolygonVertices) return 0;
        hull[m] = ih;
        int ie = 0;
        for (int j = 1; j < n; ++j) {
            // The candidate is the current point itself, so r would be zero; the next point takes
            // its place.
            if (ie == ih) {
                ie = j;
                continue;
            }
            const b2Vec2 r = ps[ie] - ps[hull[m]];
            const b2Vec2 v = ps[j] - ps[hull[m]];
            // A negative cross product means j lies to the right of the line to ie, so the walk
            // runs counter-clockwise with the points on its left. On a tie the farther point wins,
            // which drops points inside a straight side: (0,0), (1,0), (2,0), (0,1) gives the hull
            // 2, 3, 0.
            const float c = b2Cross(r, v);
            if (c < 0.0f) ie = j;
            if (c == 0.0f && v.LengthSquared() > r.LengthSquared()) ie = j;
        }
        ++m;
        ih = ie;
        if (ie == i0) return m;
    }
}

}  // namespace

// Compares floats exactly and vertices in stored order, so the same outline starting at another
// corner is a different piece.
bool ShapePiece::operator==(const ShapePiece& other) const {
    if (kind != other.kind || count != other.count || radius != other.radius) return false;
    for (int i = 0; i < count; ++i)
        if (vertices[i].x != other.vertices[i].x || vertices[i].y != other.vertices[i].y) return false;
    return true;
}

std::size_t ShapePiece::hash() const {
    std::size_t h = static_cast<std::size_t>(kind) * 31u + static_cast<std::size_t>(count);
    auto mix = [&h](float f) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        h ^= std::hash<std::uint32_t>{}(bits) + 0x9e3779b9u + (h << 6) + (h >> 2);
    };
    mix(radius);
    for (int i = 0; i < count; ++i) {
        mix(vertices[i].x);
        mix(vertices[i].y);
    }
    return h;
}

b2MassData ShapePiece::massData() const {
    b2MassData md{};
    switch (kind) {
        case Kind::Circle: {
            b2CircleShape s;
            s.m_p = vertices[0];
            s.m_radius = radius;
            s.ComputeMass(&md, 1.0f);
            break;
        }
        case Kind::Polygon: {
            b2PolygonShape s;
            s.Set(vertices.data(), count);
            s.ComputeMass(&md, 1.0f);
            break;
        }
        case Kind::Edge:
            // An edge has no area, so mass and inertia stay zero and only the midpoint is filled
            // in.
            md.center = 0.5f * (vertices[0] + vertices[1]);
            break;
    }
    return md;
}

b2Fixture* ShapePiece::createFixture(b2Body& body, const b2FixtureDef& def) const {
    b2FixtureDef d = def;
    switch (kind) {
        case Kind::Circle: {
            // CreateFixture clones the shape, so a local that dies with this block is enough.
            b2CircleShape s;
            s.m_p = vertices[0];
            s.m_radius = radius;
            d.shape = &s;
            return body.CreateFixture(&d);
        }
        case Kind::Polygon: {
            b2PolygonShape s;
            s.Set(vertices.data(), count);
            d.shape = &s;
            return body.CreateFixture(&d);
        }
        case Kind::Edge: {
            b2EdgeShape s;
            s.SetTwoSided(vertices[0], vertices[1]);
            d.shape = &s;
            return body.CreateFixture(&d);
        }
    }
    return nullptr;
}

std::optional<ShapePiece> makePolygonPiece(std::span<const b2Vec2> points) {
    if (points.size() < 3 || points.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) return {};
    // Squared, to compare with squared distances without a root. A point nearer than half a slop
    // to one already kept is dropped, so the earlier point wins.
    constexpr float kWeld = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);
    b2Vec2 ps[b2_maxPolygonVertices];
    int n = 0;
    for (const b2Vec2& v : points) {
        if (!finite(v)) return {};
        bool unique = true;
        for (int j = 0; j < n && unique; ++j) unique = b2DistanceSquared(v, ps[j]) >= kWeld;
        if (unique) ps[n++] = v;
    }
    if (n < 3) return {};
    int hull[b2_maxPolygonVertices];
    const int m = giftWrap(ps, n, hull);
    if (m < 3) return {};
    ShapePiece piece;
    piece.kind = ShapePiece::Kind::Polygon;
    piece.count = m;
    // giftWrap returns counter-clockwise order, so the fan area below is positive for a real
    // polygon; its negated test also turns away NaN.
    for (int i = 0; i < m; ++i) piece.vertices[i] = ps[hull[i]];
    // A margin over b2_epsilon: slivers that barely pass give unstable contacts anyway.
    if (!(fanArea({piece.vertices.data(), static_cast<std::size_t>(m)}) > 4.0f * b2_epsilon)) return {};
    return piece;
}

std::optional<ShapePiece> makeCirclePiece(b2Vec2 centre, float radius) {
    if (!finite(centre) || !std::isfinite(radius) || !(radius > b2_epsilon)) return {};
    ShapePiece piece;
    piece.kind = ShapePiece::Kind::Circle;
    piece.count = 1;
    piece.vertices[0] = centre;
    piece.radius = radius;
    return piece;
}

std::optional<ShapePiece> makeEdgePiece(b2Vec2 a, b2Vec2 b) {
    // Finiteness comes first because a NaN distance would fail the <= test and slip through.
    if (!finite(a) || !finite(b) || b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop) return {};
    ShapePiece piece;
    piece.kind = ShapePiece::Kind::Edge;
    piece.count = 2;
    piece.vertices[0] = a;
    piece.vertices[1] = b;
    return piece;
}

}  // namespace platform
