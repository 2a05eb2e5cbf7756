/*
 * Holds the settings of a soft spring and applies them to a mouse joint whenever one exists.
 * createJoint fixes the anchor and force limit, while refresh derives stiffness and damping, so it
 * has to run after creation and again when the mass changes.
 */
#include "platform/physics/TargetJoint2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_mouse_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>

namespace platform {

void TargetJoint2D::setTarget(Vector2 target) {
    target_ = target;
    targetSet_ = true;
    if (auto* j = static_cast<b2MouseJoint*>(joint())) j->SetTarget(b2Vec2(target.x, target.y));
}

void TargetJoint2D::setMaxForce(float force) {
    maxForce_ = std::max(force, 0.0f);
    if (auto* j = static_cast<b2MouseJoint*>(joint())) j->SetMaxForce(maxForce_);
}

void TargetJoint2D::setFrequency(float hertz) {
    frequency_ = std::max(hertz, 0.0f);
    refresh();
}

void TargetJoint2D::setDampingRatio(float ratio) {
    dampingRatio_ = std::max(ratio, 0.0f);
    refresh();
}

b2Joint* TargetJoint2D::createJoint(b2World& world, b2Body* own, b2Body& ground) {
    if (!own) return nullptr;
    if (!targetSet_) {
        target_ = {own->GetPosition().x, own->GetPosition().y};
        targetSet_ = true;
    }
    b2MouseJointDef def;
    def.bodyA = &ground;
    def.bodyB = own;
    // Box2D takes the anchor on the body from this first target, so the real one is set after
    // creation. With the body at (2,3) and the target at (5,3), passing (5,3) here would anchor 3
    // units off the origin and pull nothing.
    def.target = own->GetPosition();  // the body's origin is the point pulled
    def.maxForce = maxForce_;
    auto* joint = static_cast<b2MouseJoint*>(world.CreateJoint(&def));
    joint->SetTarget(b2Vec2(target_.x, target_.y));
    return joint;
}

void TargetJoint2D::refresh() {
    auto* j = static_cast<b2MouseJoint*>(joint());
    if (!j) return;
    // Box2D wants stiffness and damping; they follow the body's current mass.
    float stiffness = 0.0f;
    float damping = 0.0f;
    // The ground has no mass, so the body's own counts: mass 1, 5 Hz and ratio 0.7 give a
    // stiffness near 987 and a damping near 44.
    b2LinearStiffness(stiffness, damping, frequency_, dampingRatio_, j->GetBodyA(), j->GetBodyB());
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
}

}  // namespace platform
