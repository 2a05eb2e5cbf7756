/*
 * Derives world position, rotation and scale by walking up the parent chain on each call, since
 * only values relative to the parent are stored. For a root the two are the same. The position and
 * rotation setters convert a world value into the parent's space before storing it, so a later
 * move of the parent carries the child along.
 */
#include "platform/core/Transform.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace platform {
const Transform* Transform::parentTransform() const {
    GameObject* parent = owner_.parent();
    return parent ? &parent->transform() : nullptr;
}

Vector3 Transform::position() const {
    const Transform* parent = parentTransform();
    if (!parent) return localPosition_;
    const Vector2 p = parent->transformPoint(localPosition_.xy());
    // z skips the parent's scale and rotation: the depths along the chain are simply added.
    return {p.x, p.y, parent->position().z + localPosition_.z};
}

void Transform::setPosition(Vector3 world) {
    const Transform* parent = parentTransform();
    if (!parent) {
        localPosition_ = world;
        return;
    }
    const Vector2 local = parent->inverseTransformPoint(world.xy());
    localPosition_ = {local.x, local.y, world.z - parent->position().z};
}

float Transform::rotation() const {
    const Transform* parent = parentTransform();
    return parent ? parent->rotation() + localRotation_ : localRotation_;
}

void Transform::setRotation(float worldRadians) {
    const Transform* parent = parentTransform();
    localRotation_ = parent ? worldRadians - parent->rotation() : worldRadians;
}

Vector3 Transform::lossyScale() const {
    const Transform* parent = parentTransform();
    if (!parent) return localScale_;
    const Vector3 p = parent->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

Vector2 Transform::transformPoint(Vector2 local) const {
    const Vector3 scale = lossyScale();
    const Vector2 scaled{local.x * scale.x, local.y * scale.y};
    // The order is scale, rotate, translate. With scale 2, a quarter turn and position (5, 0),
    // local (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
    return rotate(scaled, rotation()) + position().xy();
}

Vector2 Transform::inverseTransformPoint(Vector2 world) const {
    const Vector3 scale = lossyScale();
    const Vector2 unrotated = rotate(world - position().xy(), -rotation());
    // An axis scaled to zero has no inverse, so it yields 0 instead of an infinity or NaN.
    return {scale.x != 0.0f ? unrotated.x / scale.x : 0.0f, scale.y != 0.0f ? unrotated.y / scale.y : 0.0f};
}

}  // namespace platform
