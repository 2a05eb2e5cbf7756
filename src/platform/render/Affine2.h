// A 2D affine map (origin plus the images of the unit axes): object-to-world and world-to-pixel transforms.
// Plain value type over platform/core (Math, Transform).
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace platform {

struct Affine2 {
    Vector2 origin{0.0f, 0.0f};
    Vector2 axisX{1.0f, 0.0f};
    Vector2 axisY{0.0f, 1.0f};

    constexpr Vector2 apply(Vector2 p) const { return origin + axisX * p.x + axisY * p.y; }
    // `this` after `first`.
    constexpr Affine2 after(const Affine2& first) const {
        return {apply(first.origin), axisX * first.axisX.x + axisY * first.axisX.y,
                axisX * first.axisY.x + axisY * first.axisY.y};
    }

    // The object's local-to-world map, exactly as Transform::transformPoint computes it.
    static Affine2 of(const Transform& t) {
        const Vector2 o = t.transformPoint({0.0f, 0.0f});
        return {o, t.transformPoint({1.0f, 0.0f}) - o, t.transformPoint({0.0f, 1.0f}) - o};
    }
};

}  // namespace platform
