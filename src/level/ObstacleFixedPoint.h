// A pin: a hinge that holds an obstacle's body at the pin's place, shown by the FixSprite marker.
// FixSprite::instance must exist before a pin is created.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {
class HingeJoint2D;
class Rigidbody2D;
}  // namespace platform

class ObstacleFixedPoint : public platform::Component {
public:
    platform::Handle<platform::Rigidbody2D> targetRigidbody2D;
    platform::HingeJoint2D* hingeJoint2D = nullptr;

    void UpdateOnEditor();

protected:
    void awake() override;
    void start() override;
};
