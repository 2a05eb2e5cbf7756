// A bare Box2D copy of an engine's physics world for the benchmarks: every body, fixture and joint with
// its state, made in the engine's list order so both worlds solve in the same order, plus what a game on
// bare Box2D needs of its own: a contact filter over the same layer matrix and a listener that records the
// contacts with sensors for delivery after the step.
#pragma once

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace bench_support {

class BareWorld : b2ContactFilter, b2ContactListener {
public:
    explicit BareWorld(platform::PhysicsWorld& engine) : world_(engine.world().GetGravity()) {
        for (int a = 0; a < platform::Layers::kCount; ++a) {
            collides_[static_cast<std::size_t>(a)] = 0;
            for (int b = 0; b < platform::Layers::kCount; ++b)
                if (!engine.getIgnoreLayerCollision(a, b))
                    collides_[static_cast<std::size_t>(a)] |= platform::Layers::maskOf(b);
        }
        world_.SetAllowSleeping(engine.world().GetAllowSleeping());
        world_.SetContactFilter(this);
        world_.SetContactListener(this);
        std::map<const b2Body*, b2Body*> bodies;
        // Box2D lists the newest first: made oldest first, the copy lists them in the same order.
        std::vector<b2Body*> order;
        for (b2Body* b = engine.world().GetBodyList(); b; b = b->GetNext()) order.push_back(b);
        std::reverse(order.begin(), order.end());
        for (b2Body* b : order) bodies[b] = copyBody(*b);
        std::vector<b2Joint*> joints;
        for (b2Joint* j = engine.world().GetJointList(); j; j = j->GetNext()) joints.push_back(j);
        std::reverse(joints.begin(), joints.end());
        for (b2Joint* j : joints) copyJoint(*j, bodies);
    }

    // One fixed step and the delivery of the sensor contacts it made.
    void frame() {
        world_.Step(1.0f / 60.0f, platform::PhysicsWorld::kVelocityIterations,
                    platform::PhysicsWorld::kPositionIterations);
        for (const b2Contact* c : sensorContacts_) delivered_ += c->IsTouching() ? 1 : 0;
    }

    b2World& world() { return world_; }
    int sensorContactsDelivered() const { return delivered_; }

private:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const auto layer = [](b2Fixture* f) { return static_cast<int>(f->GetUserData().pointer); };
        return (collides_[static_cast<std::size_t>(layer(a))] & platform::Layers::maskOf(layer(b))) != 0;
    }
    void BeginContact(b2Contact* contact) override {
        if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor())
            sensorContacts_.push_back(contact);
    }
    void EndContact(b2Contact* contact) override { std::erase(sensorContacts_, contact); }

    b2Body* copyBody(b2Body& from) {
        b2BodyDef def;
        def.type = from.GetType();
        def.position = from.GetPosition();
        def.angle = from.GetAngle();
        def.linearVelocity = from.GetLinearVelocity();
        def.angularVelocity = from.GetAngularVelocity();
        def.linearDamping = from.GetLinearDamping();
        def.angularDamping = from.GetAngularDamping();
        def.allowSleep = from.IsSleepingAllowed();
        def.awake = from.IsAwake();
        def.fixedRotation = from.IsFixedRotation();
        def.bullet = from.IsBullet();
        def.enabled = from.IsEnabled();
        def.gravityScale = from.GetGravityScale();
        b2Body* body = world_.CreateBody(&def);
        std::vector<b2Fixture*> fixtures;
        for (b2Fixture* f = from.GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
        std::reverse(fixtures.begin(), fixtures.end());
        for (b2Fixture* f : fixtures) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.restitutionThreshold = f->GetRestitutionThreshold();
            fd.density = f->GetDensity();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            // The layer, where the engine keeps its collider.
            const auto* collider = reinterpret_cast<const platform::Collider2D*>(f->GetUserData().pointer);
            fd.userData.pointer = static_cast<std::uintptr_t>(collider->gameObject().layer());
            body->CreateFixture(&fd);
        }
        if (from.GetType() == b2_dynamicBody) {
            b2MassData mass;
            from.GetMassData(&mass);
            body->SetMassData(&mass);
        }
        return body;
    }

    void copyJoint(b2Joint& from, const std::map<const b2Body*, b2Body*>& bodies) {
        b2Body* a = bodies.at(from.GetBodyA());
        b2Body* b = bodies.at(from.GetBodyB());
        switch (from.GetType()) {
        case e_revoluteJoint: {
            auto& j = static_cast<b2RevoluteJoint&>(from);
            b2RevoluteJointDef def;
            def.bodyA = a;
            def.bodyB = b;
            def.localAnchorA = j.GetLocalAnchorA();
            def.localAnchorB = j.GetLocalAnchorB();
            def.referenceAngle = j.GetReferenceAngle();
            def.enableLimit = j.IsLimitEnabled();
            def.lowerAngle = j.GetLowerLimit();
            def.upperAngle = j.GetUpperLimit();
            def.enableMotor = j.IsMotorEnabled();
            def.motorSpeed = j.GetMotorSpeed();
            def.maxMotorTorque = j.GetMaxMotorTorque();
            def.collideConnected = j.GetCollideConnected();
            world_.CreateJoint(&def);
            return;
        }
        case e_mouseJoint: {
            auto& j = static_cast<b2MouseJoint&>(from);
            b2MouseJointDef def;
            def.bodyA = a;
            def.bodyB = b;
            // A mouse joint pulls the point of the body where its target was when it was made.
            def.target = j.GetAnchorB();
            def.maxForce = j.GetMaxForce();
            def.stiffness = j.GetStiffness();
            def.damping = j.GetDamping();
            def.collideConnected = j.GetCollideConnected();
            static_cast<b2MouseJoint*>(world_.CreateJoint(&def))->SetTarget(j.GetTarget());
            return;
        }
        default:
            assert(false && "a joint kind the copy does not know");
        }
    }

    b2World world_;
    std::array<platform::LayerMask, platform::Layers::kCount> collides_{};
    std::vector<b2Contact*> sensorContacts_;
    int delivered_ = 0;
};

}  // namespace bench_support
