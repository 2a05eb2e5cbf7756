// An axis-aligned rectangle in screen pixels, origin bottom-left, as the interface code measures it.
// Plain value type: depends on platform/core/Math.h only.
#pragma once

#include "platform/core/Math.h"

namespace platform {

struct Rect {
    float x = 0.0f;  // left edge
    float y = 0.0f;  // bottom edge
    float width = 0.0f;
    float height = 0.0f;

    // Edges included, so a point on a shared border counts for both neighbours.
    constexpr bool contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace platform
