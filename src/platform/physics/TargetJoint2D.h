// Pulls the object's dynamic Rigidbody2D towards a world target with a soft spring (a Box2D mouse joint
// against the world's ground body). Engine layer: knows nothing of the game.
#pragma once

#include "platform/core/Math.h"
#include "platform/physics/Joint2D.h"

namespace platform {

class TargetJoint2D : public Joint2D {
public:
    // Until set, the target is where the body was when the joint was first made.
    Vector2 target() const { return target_; }
    void setTarget(Vector2 target);
    // The largest force the spring may apply (newtons, independent of the mass).
    float maxForce() const { return maxForce_; }
    void setMaxForce(float force);
    float frequency() const { return frequency_; }
    void setFrequency(float hertz);
    float dampingRatio() const { return dampingRatio_; }
    void setDampingRatio(float ratio);

protected:
    b2Joint* createJoint(b2World& world, b2Body* own, b2Body& ground) override;
    void refresh() override;

private:
    Vector2 target_{};
    bool targetSet_ = false;
    float maxForce_ = 1000.0f;
    float frequency_ = 5.0f;
    float dampingRatio_ = 0.7f;
};

}  // namespace platform
