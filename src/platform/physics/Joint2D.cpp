/*
 * Ties the life of a Box2D joint to a component. Enabling registers it and tries to create the
 * joint; PhysicsWorld::step calls ensure() again before each step, which fills in a joint that was
 * missing or invalidated.
 */
#include "platform/physics/Joint2D.h"

#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {

Joint2D::~Joint2D() { release(); }

Rigidbody2D* Joint2D::attachedRigidbody() const {
    Rigidbody2D* rb = gameObject().getComponent<Rigidbody2D>();
    return rb && rb->body() ? rb : nullptr;
}

void Joint2D::invalidate() {
    if (!joint_) return;
    world_->world().DestroyJoint(joint_);
    joint_ = nullptr;
}

void Joint2D::onEnable() {
    world_ = &engine().physics();
    world_->registerJoint(*this);
    ensure();
}

void Joint2D::onDisable() { release(); }

// Runs from both onDisable and the destructor; the null world_ makes the second call do nothing.
void Joint2D::release() {
    if (!world_) return;
    invalidate();
    world_->unregisterJoint(*this);
    world_ = nullptr;
}

void Joint2D::ensure() {
    if (!joint_) {
        const Rigidbody2D* rb = gameObject().getComponent<Rigidbody2D>();
        if (rb && !rb->body()) return;  // wait for the object's own body rather than pin the world
        joint_ = createJoint(world_->world(), rb ? rb->body() : nullptr, world_->groundBody());
        if (!joint_) return;
        // Lets the world's destruction callback find this component and clear joint_ when Box2D
        // destroys the joint with a body.
        joint_->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(this);
    }
    refresh();
}

}  // namespace platform
