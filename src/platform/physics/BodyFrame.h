// The map from a collider's local space (scaled by the transform) into the frame of the body it is fixed
// to. Physics internals: depends on core's GameObject/Transform and Box2D's vector type.
#pragma once

#include <box2d/b2_math.h>

#include "platform/core/Math.h"

namespace platform {

class GameObject;

struct BodyFrame {
    // Columns of the linear part, then the translation: p -> x * axisX + y * axisY + origin.
    Vector2 axisX{1.0f, 0.0f};
    Vector2 axisY{0.0f, 1.0f};
    Vector2 origin{};

    b2Vec2 apply(Vector2 p) const {
        return {p.x * axisX.x + p.y * axisY.x + origin.x, p.x * axisX.y + p.y * axisY.y + origin.y};
    }
    // The larger axis stretch, which scales a circle's radius.
    float maxScale() const;
    bool operator==(const BodyFrame&) const = default;
};

// `object` must be `bodyObject` or one of its descendants. Built from local transforms only, so the
// result stays bit-identical while the body moves and shapes are not rebuilt every step.
BodyFrame bodyFrameOf(const GameObject& object, const GameObject& bodyObject);

}  // namespace platform
