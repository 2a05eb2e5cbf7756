// Double-precision orientation, distance and area of float points, shared by the triangulation and
// the convex decomposition so both judge corners and windings alike. Pure math, no engine types but Vector2.
#pragma once

#include <span>

#include "platform/core/Math.h"

namespace platform::predicates {

// Positive when a, b, c turn counter-clockwise.
inline double orient(Vector2 a, Vector2 b, Vector2 c) {
    return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
}

inline double distanceSquared(Vector2 a, Vector2 b) {
    const double dx = double(b.x) - a.x;
    const double dy = double(b.y) - a.y;
    return dx * dx + dy * dy;
}

// Signed: counter-clockwise rings are positive.
inline double ringArea(std::span<const Vector2> ring) {
    double sum = 0.0;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        sum += (double(ring[j].x) - ring[i].x) * (double(ring[j].y) + ring[i].y);
    return sum * 0.5;
}

}  // namespace platform::predicates
