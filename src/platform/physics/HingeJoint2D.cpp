/*
 * Builds a revolute joint from stored anchors when the base class calls createJoint. The setters
 * change settings and drop the current joint, so the next step makes a new one. Unless set
 * explicitly, the connected anchor is derived from the hinge's own anchor in world space, at once
 * in setConnectedBody and lazily in createJoint after setAnchor.
 */
#include "platform/physics/HingeJoint2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {
namespace {

// The pose of a body, or of its object's transform while the body does not exist.
struct Pose {
    Vector2 position;
    float rotation;
};

Pose poseOf(const Rigidbody2D& rb) {
    if (const b2Body* b = rb.body()) return {{b->GetPosition().x, b->GetPosition().y}, b->GetAngle()};
    return {rb.transform().position().xy(), rb.transform().rotation()};
}

}  // namespace

void HingeJoint2D::setConnectedBody(Rigidbody2D* body) {
    connected_ = body;
    // Tells a hinge meant for the world from one whose connected body was destroyed; connected_ is
    // null in both cases.
    connectedToBody_ = body != nullptr;
    if (autoConnectedAnchor_) {
        const Rigidbody2D* own = attachedRigidbody();
        configureConnectedAnchor(own ? own->body() : nullptr);
    }
    invalidate();
}

void HingeJoint2D::setAnchor(Vector2 local) {
    anchor_ = local;
    if (autoConnectedAnchor_) connectedAnchorKnown_ = false;
    invalidate();
}

void HingeJoint2D::setConnectedAnchor(Vector2 anchor) {
    connectedAnchor_ = anchor;
    autoConnectedAnchor_ = false;
    connectedAnchorKnown_ = true;
    invalidate();
}

Vector2 HingeJoint2D::anchorInWorld(const b2Body* own) const {
    if (own) {
        const b2Vec2 p = own->GetWorldPoint(b2Vec2(anchor_.x, anchor_.y));
        return {p.x, p.y};
    }
    return rotate(anchor_, transform().rotation()) + transform().position().xy();
}

void HingeJoint2D::configureConnectedAnchor(const b2Body* own) {
    const Vector2 world = anchorInWorld(own);
    connectedAnchorKnown_ = true;
    Rigidbody2D* connected = connected_.get();
    if (!connected) {
        connectedAnchor_ = world;
        return;
    }
    const Pose pose = poseOf(*connected);
    // Undoes the body's pose: world (3, 2) with the body at (1, 2) turned a quarter left gives (2,
    // 0), then (0, -2).
    connectedAnchor_ = rotate(world - pose.position, -pose.rotation);
}

b2Joint* HingeJoint2D::createJoint(b2World& world, b2Body* own, b2Body& ground) {
    Rigidbody2D* connected = connected_.get();
    if (connectedToBody_ && !connected) return nullptr;  // the connected body is gone
    b2Body* other = connected ? connected->body() : &ground;
    if (!other) return nullptr;  // connected body disabled for now
    // Computed once and kept, so a joint remade later holds the same point, not wherever the
    // bodies have drifted.
    if (!connectedAnchorKnown_) configureConnectedAnchor(own);
    b2Body* self = own ? own : &ground;
    if (self == other) return nullptr;
    b2RevoluteJointDef def;
    def.bodyA = self;
    def.bodyB = other;
    // The ground body sits unrotated at the origin, so world coordinates serve as its local ones.
    const Vector2 a = own ? anchor_ : anchorInWorld(nullptr);
    def.localAnchorA.Set(a.x, a.y);
    def.localAnchorB.Set(connectedAnchor_.x, connectedAnchor_.y);
    def.referenceAngle = other->GetAngle() - self->GetAngle();
    def.collideConnected = false;
    return world.CreateJoint(&def);
}

}  // namespace platform
