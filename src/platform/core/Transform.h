// Position, z rotation and scale of a GameObject relative to its parent, with world-space accessors.
// Engine layer: knows nothing of the game.
#pragma once

#include "platform/core/Math.h"

namespace platform {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p) { localPosition_ = p; }
    // Radians, counter-clockwise.
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float radians) { localRotation_ = radians; }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s) { localScale_ = s; }

    Vector3 position() const;
    void setPosition(Vector3 world);
    float rotation() const;
    void setRotation(float worldRadians);
    Vector3 lossyScale() const;

    Vector2 transformPoint(Vector2 local) const;
    Vector2 inverseTransformPoint(Vector2 world) const;

private:
    const Transform* parentTransform() const;

    GameObject& owner_;
    Vector3 localPosition_{};
    float localRotation_ = 0.0f;
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace platform
