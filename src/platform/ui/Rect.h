// An axis-aligned rectangle in screen pixels, origin bottom-left, as the interface code measures it.
// Plain value type: depends on platform/core/Math.h only.
#pragma once

#include <algorithm>

#include "platform/core/Math.h"

namespace platform {

struct Rect {
    float x = 0.0f;  // left edge
    float y = 0.0f;  // bottom edge
    float width = 0.0f;
    float height = 0.0f;

    constexpr float right() const { return x + width; }
    constexpr float top() const { return y + height; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Edges included, so a point on a shared border counts for both neighbours.
    constexpr bool contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    // The overlap; empty (zero size, placed at the nearer edge) when there is none.
    constexpr Rect intersect(const Rect& o) const {
        const float left = std::max(x, o.x);
        const float bottom = std::max(y, o.y);
        const float r = std::min(right(), o.right());
        const float t = std::min(top(), o.top());
        return {left, bottom, std::max(0.0f, r - left), std::max(0.0f, t - bottom)};
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace platform
