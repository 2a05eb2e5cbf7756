/*
 * Ties a pin's hinge to its target body: awake finds the joint, hides the pin's own sprite and
 * hangs the marker on it, and start hands the body to the joint. A target set after start takes
 * effect only when UpdateOnEditor is called again.
 */
#include "level/ObstacleFixedPoint.h"

#include "level/FixSprite.h"
#include "platform/core/Engine.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/render/SpriteRenderer.h"

void ObstacleFixedPoint::awake() {
    hingeJoint2D = gameObject().getComponent<platform::HingeJoint2D>();
    if (auto* renderer = gameObject().getComponent<platform::SpriteRenderer>()) renderer->setEnabled(false);
    if (!FixSprite::instance || !FixSprite::instance->ObstacleFixedPointSprite) return;
    platform::GameObject& marker =
        engine().instantiate(FixSprite::instance->ObstacleFixedPointSprite, &gameObject());
    marker.transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    marker.setActive(true);
}

void ObstacleFixedPoint::start() { UpdateOnEditor(); }

void ObstacleFixedPoint::UpdateOnEditor() {
    if (hingeJoint2D) hingeJoint2D->setConnectedBody(targetRigidbody2D.get());
}
