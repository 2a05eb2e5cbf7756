// Base of the joint components: a Box2D joint from the object's Rigidbody2D, made as soon as the bodies
// it needs exist and remade when a body comes back. Engine layer: knows nothing of the game.
#pragma once

#include "platform/core/Component.h"

class b2Body;
class b2Joint;
class b2World;

namespace platform {

class PhysicsWorld;
class Rigidbody2D;

class Joint2D : public Component {
public:
    ~Joint2D() override;

    // The Rigidbody2D on this object (null when there is none or it is disabled).
    Rigidbody2D* attachedRigidbody() const;
    // Null until the bodies exist. For tests and benchmarks.
    b2Joint* joint() const { return joint_; }

protected:
    // Makes the Box2D joint, or returns null when the bodies it needs are missing. `own` is the body of
    // the object's Rigidbody2D or null.
    virtual b2Joint* createJoint(b2World& world, b2Body* own, b2Body& ground) = 0;
    // Before every step while the joint exists (e.g. springs that follow the body's mass).
    virtual void refresh() {}
    // Drops the joint; the next step makes it again with the current settings.
    void invalidate();

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;

    void release();
    // Before each step: make the joint if it is missing and can be made.
    void ensure();
    // Box2D destroyed the joint with one of its bodies.
    void forgetJoint() { joint_ = nullptr; }

    PhysicsWorld* world_ = nullptr;
    b2Joint* joint_ = nullptr;
};

}  // namespace platform
