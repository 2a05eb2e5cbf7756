/*
 * Holds a body's settings in fields and mirrors them into a b2Body while enabled. The setters work
 * with or without a live body: onEnable builds one from the fields, and release saves its
 * velocities for the next. Mass, centre and inertia are derived from sums over the attached
 * colliders and handed to Box2D by applyMassData. Around each world step, syncToBody pushes moved
 * transforms in and writeBack brings the results out, with the synced pose telling an outside move
 * from the body's own.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {
namespace {

b2BodyType toBox2D(Rigidbody2D::BodyType type) {
    switch (type) {
        case Rigidbody2D::BodyType::Dynamic:
            return b2_dynamicBody;
        case Rigidbody2D::BodyType::Kinematic:
            return b2_kinematicBody;
        case Rigidbody2D::BodyType::Static:
            return b2_staticBody;
    }
    return b2_staticBody;
}

Vector2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

}  // namespace

Rigidbody2D::~Rigidbody2D() { release(); }

void Rigidbody2D::setBodyType(BodyType type) {
    type_ = type;
    if (!body_ || body_->GetType() == toBox2D(type)) return;
    body_->SetType(toBox2D(type));  // resets Box2D's mass data
    applyMassData();
}

// Adds up the colliders' area, first moment and inertia about the body origin, then shifts the
// inertia to the centroid. Two unit squares centred at x = 0 and x = 2 give area 2, moment 2 and
// centroid 1; their inertia of 4.333 about the origin less 2 * 1 leaves 2.333. The clamp to 0
// catches rounding.
Rigidbody2D::Shape Rigidbody2D::shape() const {
    Shape s;
    b2Vec2 moment(0.0f, 0.0f);
    float inertiaAboutOrigin = 0.0f;
    for (const Collider2D* c : colliders_) {
        s.area += c->area_;
        moment += c->moment_;
        inertiaAboutOrigin += c->inertia_;
    }
    if (s.area <= 0.0f) return {};
    s.centroid = {moment.x / s.area, moment.y / s.area};
    s.inertiaAboutCentroid =
        std::max(0.0f, inertiaAboutOrigin - s.area * Vector2::dot(s.centroid, s.centroid));
    return s;
}

float Rigidbody2D::effectiveMass(const Shape& s) const {
    return useAutoMass_ ? std::max(s.area, kMinMass) : mass_;
}

float Rigidbody2D::mass() const { return useAutoMass_ ? effectiveMass(shape()) : mass_; }

void Rigidbody2D::setMass(float mass) {
    mass_ = std::isfinite(mass) ? std::max(mass, kMinMass) : kMinMass;
    applyMassData();
}

void Rigidbody2D::setUseAutoMass(bool on) {
    // Turning auto mass off freezes the current automatic value, so the mass does not jump. A mass
    // set while it was on is overwritten here.
    if (useAutoMass_ && !on) mass_ = effectiveMass(shape());
    useAutoMass_ = on;
    applyMassData();
}

Vector2 Rigidbody2D::centerOfMass() const { return customCenter_ ? *customCenter_ : shape().centroid; }

void Rigidbody2D::setCenterOfMass(Vector2 local) {
    customCenter_ = local;
    applyMassData();
}

float Rigidbody2D::inertia() const {
    const Shape s = shape();
    return s.area > 0.0f ? s.inertiaAboutCentroid * effectiveMass(s) / s.area : 0.0f;
}

void Rigidbody2D::applyMassData() {
    if (!body_ || type_ != BodyType::Dynamic) return;
    const Shape s = shape();
    const float mass = effectiveMass(s);
    const Vector2 centre = customCenter_ ? *customCenter_ : s.centroid;
    b2MassData md;
    md.mass = mass;
    md.center.Set(centre.x, centre.y);
    // Box2D expects the inertia about the body origin, so the parallel-axis term is added. For the
    // two squares at mass 2, that is 2.333 + 2 = 4.333.
    const float shift = mass * b2Dot(md.center, md.center);
    const float aboutCentre = s.area > 0.0f ? s.inertiaAboutCentroid * mass / s.area : 0.0f;
    md.I = aboutCentre + shift;
    // Box2D subtracts the shift again and asserts a positive result; with no usable inertia the body
    // does not rotate, which is also what Box2D does for zero.
    if (!(aboutCentre > 0.0f) || !(md.I - shift > 0.0f)) md.I = 0.0f;
    body_->SetMassData(&md);
}

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::setDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::setAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

Vector2 Rigidbody2D::velocity() const { return body_ ? fromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::setVelocity(Vector2 velocity) {
    velocity_ = velocity;
    if (body_) body_->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() : angularVelocity_; }

void Rigidbody2D::setAngularVelocity(float radiansPerSecond) {
    angularVelocity_ = radiansPerSecond;
    if (body_) body_->SetAngularVelocity(radiansPerSecond);
}

Vector2 Rigidbody2D::position() const {
    return body_ ? fromB2(body_->GetPosition()) : transform().position().xy();
}

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() : transform().rotation(); }

bool Rigidbody2D::isAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::wakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::setSimulated(bool simulated) {
    simulated_ = simulated;
    if (body_) body_->SetEnabled(simulated);
}

void Rigidbody2D::onEnable() {
    world_ = &engine().physics();
    // Recording the starting pose keeps the first syncToBody from taking it for a move.
    syncedPosition_ = transform().position().xy();
    syncedRotation_ = transform().rotation();
    b2BodyDef def;
    def.type = toBox2D(type_);
    def.position.Set(syncedPosition_.x, syncedPosition_.y);
    def.angle = syncedRotation_;
    def.linearVelocity.Set(velocity_.x, velocity_.y);
    def.angularVelocity = angularVelocity_;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.enabled = simulated_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    body_ = world_->world().CreateBody(&def);
    world_->registerRigidbody(*this);
    // Needs body_ in place, since the adopted colliders attach to it; the mass data follows
    // because its sums need those colliders.
    world_->adoptColliders(*this);
    applyMassData();
}

void Rigidbody2D::onDisable() { release(); }

// Reached from both onDisable and the destructor. The null world_ makes a second call do nothing,
// also after the PhysicsWorld itself has gone.
void Rigidbody2D::release() {
    if (!world_) return;
    velocity_ = fromB2(body_->GetLinearVelocity());
    angularVelocity_ = body_->GetAngularVelocity();
    // A copy is walked so that detaching may change colliders_. The colliders leave before
    // DestroyBody, which would free their fixtures under them, and then queue up to find another
    // body.
    const std::vector<Collider2D*> colliders = colliders_;
    for (Collider2D* c : colliders) {
        c->detach();
        world_->requestAttach(*c);
    }
    world_->world().DestroyBody(body_);  // its joints say goodbye through the destruction listener
    body_ = nullptr;
    world_->unregisterRigidbody(*this);
    world_ = nullptr;
}

void Rigidbody2D::syncToBody() {
    const Transform& t = transform();
    const Vector2 position = t.position().xy();
    const float rotation = t.rotation();
    // An exact comparison is enough because writeBack stores what the transform reads back.
    // Leaving early also lets a resting body stay asleep.
    if (position == syncedPosition_ && rotation == syncedRotation_) return;
    syncedPosition_ = position;
    syncedRotation_ = rotation;
    body_->SetTransform(b2Vec2(position.x, position.y), rotation);
    body_->SetAwake(true);
    // Bodies resting on a static one may be asleep and would hang in place after it moved, so
    // those in contact with it are woken.
    if (type_ != BodyType::Static) return;
    for (b2ContactEdge* ce = body_->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
}

void Rigidbody2D::writeBack() {
    if (type_ == BodyType::Static) return;
    Transform& t = transform();
    const b2Vec2 p = body_->GetPosition();
    // Box2D knows only x and y, so the transform's own z is kept.
    t.setPosition({p.x, p.y, t.position().z});
    t.setRotation(body_->GetAngle());
    // What the transform reads back, so rounding through a parent is not mistaken for a teleport.
    syncedPosition_ = t.position().xy();
    syncedRotation_ = t.rotation();
}

}  // namespace platform
