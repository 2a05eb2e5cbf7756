/*
 * Runs each fixed step in a set order: waiting colliders attach, transforms flow into the Box2D
 * bodies, the world steps, poses flow back, and new trigger pairs are worked out and sent.
 * Colliders, rigidbodies and joints register as raw pointers, so they must unregister before they
 * go, and the destructor cuts the links from its side. Sensor contacts recorded during the Box2D
 * step are compared with the pairs of the step before, which turns a lasting touch into a single
 * entry. Queries attach waiting colliders first, so one that has just lost its body can still be
 * found.
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogChannel.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {
namespace {

Collider2D* colliderOf(b2Fixture& f) { return reinterpret_cast<Collider2D*>(f.GetUserData().pointer); }

// Puts the lower address first, so A touching B and B touching A give the same key for sorting,
// searching and comparing.
std::pair<const Collider2D*, const Collider2D*> ordered(const Collider2D* a, const Collider2D* b) {
    if (a < b) return {a, b};
    return {b, a};
}

[[maybe_unused]] bool validLayer(int layer) { return layer >= 0 && layer < Layers::kCount; }

// A null pointer is an entry that forgetCollider blanked; the other tests catch a collider or
// object that is marked destroyed but can still be read.
bool alive(const Collider2D* c) { return c && !c->destroyed() && !c->gameObject().destroyed(); }

}  // namespace

// Box2D calls these inside its step or inside fixture/body destruction: they only record.
struct PhysicsWorld::Callbacks : b2ContactFilter, b2ContactListener, b2DestructionListener {
    explicit Callbacks(PhysicsWorld& w) : world(w) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return world.shouldCollide(*a, *b); }
    void BeginContact(b2Contact* contact) override {
        if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor())
            world.triggerBegan(*contact);
    }
    // Runs for solid contacts as well; triggerEnded finds no record of those and does nothing.
    void EndContact(b2Contact* contact) override { world.triggerEnded(*contact); }
    void SayGoodbye(b2Joint* joint) override {
        // Box2D calls this when destroying a body takes its joints along. The b2Joint is freed
        // right afterwards, so the owner has to drop its pointer now.
        if (auto* owner = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) owner->forgetJoint();
    }
    void SayGoodbye(b2Fixture*) override {}

    PhysicsWorld& world;
};

namespace {

// Box2D fills its table of contact kinds at the first contact made anywhere in the process, guarded by a
// plain global flag: made here once, in a world of its own, before worlds on two threads can race to do it.
// (Its other globals are statistics that nothing reads.)
void fillContactTable() {
    // Initialising a function-local static runs once per process, and a second thread arriving
    // meanwhile waits until it is done.
    static const bool filled = [] {
        b2World world(b2Vec2(0.0f, 0.0f));
        b2BodyDef def;
        def.type = b2_dynamicBody;
        b2CircleShape circle;
        circle.m_radius = 1.0f;
        // Both bodies start at the origin, so the two circles overlap and the pair search is bound
        // to find them.
        world.CreateBody(&def)->CreateFixture(&circle, 1.0f);
        world.CreateBody(&def)->CreateFixture(&circle, 1.0f);
        world.Step(1.0f / 60.0f, 1, 1);  // the pair search makes the contact
        return world.GetContactCount() > 0;
    }();
    (void)filled;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      callbacks_(std::make_unique<Callbacks>(*this)),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {
    fillContactTable();
    // All layer pairs collide until ignoreLayerCollision takes one out.
    collides_.fill(Layers::kAll);
    world_->SetContactFilter(callbacks_.get());
    world_->SetContactListener(callbacks_.get());
    world_->SetDestructionListener(callbacks_.get());
    b2BodyDef def;
    def.type = b2_staticBody;
    ground_ = world_->CreateBody(&def);
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world must not touch it again.
    for (Collider2D* c : colliders_) {
        c->world_ = nullptr;
        // Bodies, fixtures and joints belong to the b2World and are freed with it, so the
        // components only forget their pointers here.
        c->body_ = c->ownBody_ = nullptr;
        c->rigidbody_ = nullptr;
        c->fixtures_.clear();
    }
    for (Rigidbody2D* rb : rigidbodies_) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
        rb->colliders_.clear();
    }
    for (Joint2D* j : joints_) {
        j->world_ = nullptr;
        j->joint_ = nullptr;
    }
    // Members are destroyed in reverse order, world_ before callbacks_. Unhooking the callbacks
    // first means no Box2D call can reach a PhysicsWorld that is being torn down.
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
    world_->SetContactFilter(nullptr);
}

// --- Step ---------------------------------------------------------------------------------------

void PhysicsWorld::onInstalled(Engine& engine) {
    // fixedDeltaTime is read at each call, so a changed step length counts from the next step on.
    engine.addPhaseCall(Phase::PhysicsStep, *this, [this] { step(engine_.time().fixedDeltaTime); });
}

void PhysicsWorld::step(float dt) {
    // Comes before the syncing so that colliders waiting for a body take part in this step.
    attachPending();
    for (Rigidbody2D* rb : rigidbodies_) rb->syncToBody();
    // Index loop: a collider that re-parented moves between bodies here, which never adds colliders.
    for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->sync();
    for (Joint2D* j : joints_) j->ensure();

    world_->Step(dt, kVelocityIterations, kPositionIterations);

    // Transforms are written before the trigger handlers run, so a handler sees the poses this
    // step produced.
    for (Rigidbody2D* rb : rigidbodies_) rb->writeBack();
    collectTriggerEnters();
    deliverTriggerEnters();
}

Vector2 PhysicsWorld::gravity() const {
    const b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::setGravity(Vector2 gravity) {
    world_->SetGravity(b2Vec2(gravity.x, gravity.y));
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

// --- Registry -----------------------------------------------------------------------------------

void PhysicsWorld::registerCollider(Collider2D& collider) { colliders_.push_back(&collider); }

// std::erase removes repeated entries too, so a collider that asked twice to be attached leaves no
// pointer behind.
void PhysicsWorld::unregisterCollider(Collider2D& collider) {
    std::erase(colliders_, &collider);
    std::erase(pendingAttach_, &collider);
    forgetCollider(collider);
}

void PhysicsWorld::requestAttach(Collider2D& collider) {
    if (collider.world_ == this) pendingAttach_.push_back(&collider);
}

void PhysicsWorld::attachPending() {
    if (pendingAttach_.empty()) return;
    // The list is moved out first, so a request made during an attach goes into the emptied member
    // instead of changing the list being walked.
    const std::vector<Collider2D*> pending = std::move(pendingAttach_);
    pendingAttach_.clear();
    // A collider that has found a body or left this world since its request is passed over.
    for (Collider2D* c : pending)
        if (c->world_ == this && !c->body_) c->attach();
}

void PhysicsWorld::registerRigidbody(Rigidbody2D& body) { rigidbodies_.push_back(&body); }

void PhysicsWorld::unregisterRigidbody(Rigidbody2D& body) { std::erase(rigidbodies_, &body); }

void PhysicsWorld::adoptColliders(const Rigidbody2D& body) {
    // Waiting colliders look up their own nearest body as they attach, so the loop below only has
    // to move those that are held elsewhere.
    attachPending();
    const GameObject* owner = &body.gameObject();
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D* c = colliders_[i];
        if (!c->body_ || c->rigidbody_ == &body) continue;
        // The climb starts at the collider's own object, so a collider on the same object as the
        // body counts as below it.
        const GameObject* o = &c->gameObject();
        while (o && o != owner) o = o->parent();
        if (!o || c->findRigidbody() != &body) continue;  // not below the body, or a nearer body holds it
        c->detach();
        c->attach();
    }
}

void PhysicsWorld::registerJoint(Joint2D& joint) { joints_.push_back(&joint); }

void PhysicsWorld::unregisterJoint(Joint2D& joint) { std::erase(joints_, &joint); }

// --- Layers and triggers ------------------------------------------------------------------------

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    if (!validLayer(a) || !validLayer(b)) {
        log::error("PHYSICS", "collision of layers " + std::to_string(a) + " and " + std::to_string(b) +
                                  ": layer out of range, not changed");
        return;
    }
    // Both rows are changed to keep the matrix symmetric, because shouldCollide reads only the row
    // of the first fixture and Box2D may pass the two in either order. Ignoring layers 2 and 5
    // takes 5 out of row 2 and 2 out of row 5.
    if (ignore) {
        collides_[a] &= ~Layers::maskOf(b);
        collides_[b] &= ~Layers::maskOf(a);
    } else {
        collides_[a] |= Layers::maskOf(b);
        collides_[b] |= Layers::maskOf(a);
    }
    // Box2D asks the filter when a pair is new or flagged for filtering, not at each step, so
    // contacts that already exist would keep the old rule without this.
    for (Collider2D* c : colliders_)
        if (c->layer_ == a || c->layer_ == b) c->refilter();
}

bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const {
    // A layer out of range reads as not ignored, and nothing is logged.
    if (!validLayer(a) || !validLayer(b)) return false;
    return (collides_[a] & Layers::maskOf(b)) == 0;
}

// Uses the layer stored in each collider, while accepts asks the game object. A layer changed
// between steps can therefore show in queries before it affects contacts.
bool PhysicsWorld::shouldCollide(b2Fixture& a, b2Fixture& b) const {
    const Collider2D* ca = colliderOf(a);
    const Collider2D* cb = colliderOf(b);
    return (collides_[ca->layer_] & Layers::maskOf(cb->layer_)) != 0;
}

void PhysicsWorld::triggerBegan(b2Contact& contact) { triggerContacts_.push_back(&contact); }

// Box2D also ends a touching contact when it destroys it, so the list keeps no freed pointers.
// Erasing in place, not swapping with the last entry, preserves the order in which contacts began.
void PhysicsWorld::triggerEnded(b2Contact& contact) {
    if (auto it = std::find(triggerContacts_.begin(), triggerContacts_.end(), &contact);
        it != triggerContacts_.end())
        triggerContacts_.erase(it);
}

// Entries are blanked, not erased, because deliverTriggerEnters may be walking enters_ by index.
// The touching pairs must go as well: a new collider allocated at the same address would otherwise
// seem to be touching already, and its entry would be lost. Erasing leaves the rest sorted.
void PhysicsWorld::forgetCollider(const Collider2D& collider) {
    for (TriggerEnter& e : enters_)
        if (e.a == &collider || e.b == &collider) e = {};
    std::erase_if(touchingPairs_,
                  [&](const Pair& p) { return p.first == &collider || p.second == &collider; });
}

// A pair enters once when its first touching contact appears. Fixtures rebuilt between steps drop and
// re-make their contacts; comparing pairs across steps keeps that from reading as a new entry.
void PhysicsWorld::collectTriggerEnters() {
    // Reused buffers keep the step free of allocations; entries keep the contacts' order, so the delivery
    // order never depends on where colliders happen to live in memory.
    // A pair with several touching contacts enters once, in the place of its first.
    stepPairs_.clear();
    // If the contacts give AB, AB and CD, and AB was touching after the last step, only CD enters,
    // and touchingPairs_ ends up holding AB and CD once each.
    for (b2Contact* contact : triggerContacts_) {
        Collider2D* a = colliderOf(*contact->GetFixtureA());
        Collider2D* b = colliderOf(*contact->GetFixtureB());
        const Pair key = ordered(a, b);
        stepPairs_.push_back(key);
        // The binary search relies on touchingPairs_ being sorted, which the sort below did for it
        // in the previous step.
        if (std::binary_search(touchingPairs_.begin(), touchingPairs_.end(), key)) continue;
        if (std::none_of(enters_.begin(), enters_.end(), [&](const TriggerEnter& e) { return ordered(e.a, e.b) == key; }))
            enters_.push_back({a, b});
    }
    std::sort(stepPairs_.begin(), stepPairs_.end());
    stepPairs_.erase(std::unique(stepPairs_.begin(), stepPairs_.end()), stepPairs_.end());
    // This step's pairs become the reference for the next one, and the old buffer is kept for
    // reuse.
    std::swap(touchingPairs_, stepPairs_);
}

void PhysicsWorld::deliverTriggerEnters() {
    // Handlers may destroy colliders (forgetCollider clears their entries) or cause new contacts to be
    // recorded for the next step; index access survives both.
    for (std::size_t i = 0; i < enters_.size(); ++i) {
        Collider2D* a = enters_[i].a;
        Collider2D* b = enters_[i].b;
        if (!alive(a) || !alive(b)) continue;
        engine_.sendTriggerEnter(a->gameObject(), *b);
        // The first handler may have destroyed either collider. forgetCollider blanks both sides
        // of an entry together, so testing a in the entry covers b too, and it must come before
        // the local pointers are read.
        if (!enters_[i].a || !alive(a) || !alive(b)) continue;
        engine_.sendTriggerEnter(b->gameObject(), *a);
    }
    enters_.clear();
}

// --- Queries ------------------------------------------------------------------------------------

bool PhysicsWorld::accepts(const Collider2D& collider, LayerMask mask) const {
    const int layer = collider.gameObject().layer();
    return (mask & Layers::maskOf(layer)) != 0 && (queriesHitTriggers || !collider.isTrigger());
}

namespace {

// Gathers accepted colliders that contain the point. QueryAABB only matches bounding boxes, so
// each candidate still needs the exact TestPoint. A collider with several fixtures is listed once,
// and a miss on one fixture leaves the others to be tried.
class PointQuery : public b2QueryCallback {
public:
    template <class Accept>
    PointQuery(b2Vec2 point, bool firstOnly, Accept accept)
        : point_(point), firstOnly_(firstOnly), accept_(accept) {}

    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* c = colliderOf(*fixture);
        if (std::find(found.begin(), found.end(), c) != found.end()) return true;
        if (!accept_(*c) || !fixture->TestPoint(point_)) return true;
        found.push_back(c);
        // Returning false ends the query, so with firstOnly the result is the first match Box2D
        // happens to report, not the nearest or topmost.
        return !firstOnly_;
    }

    std::vector<Collider2D*> found;

private:
    b2Vec2 point_;
    bool firstOnly_;
    std::function<bool(const Collider2D&)> accept_;
};

// Keeps the nearest hit of each collider, however many of its fixtures the ray crosses. Box2D
// reports fixtures in no useful order, so raycastAll sorts the hits afterwards.
class RayQuery : public b2RayCastCallback {
public:
    template <class Accept>
    explicit RayQuery(Accept accept) : accept_(accept) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider2D* c = colliderOf(*fixture);
        if (!accept_(*c)) return -1.0f;  // ignore this fixture, keep the full ray
        auto it =
            std::find_if(hits.begin(), hits.end(), [c](const RaycastHit2D& h) { return h.collider == c; });
        // Real fractions lie between 0 and 1, so the starting 2 loses to the first report. Reports
        // of 0.6 and then 0.3 store 0.6 and replace it with 0.3.
        if (it == hits.end()) it = hits.insert(hits.end(), RaycastHit2D{c, {}, {}, 0.0f, 2.0f});
        if (fraction < it->fraction) {
            it->point = {point.x, point.y};
            it->normal = {normal.x, normal.y};
            it->fraction = fraction;
        }
        return 1.0f;  // keep going: every hit is wanted
    }

    std::vector<RaycastHit2D> hits;

private:
    std::function<bool(const Collider2D&)> accept_;
};

// At coordinates of several thousand the padding is lost to float rounding and the box shrinks to
// the point, which still overlaps a box that contains it.
b2AABB aabbAround(b2Vec2 p) {
    constexpr float kPad = 0.0001f;
    b2AABB box;
    box.lowerBound.Set(p.x - kPad, p.y - kPad);
    box.upperBound.Set(p.x + kPad, p.y + kPad);
    return box;
}

}  // namespace

std::vector<Collider2D*> PhysicsWorld::collidersAt(Vector2 point, LayerMask mask) {
    attachPending();
    const b2Vec2 p(point.x, point.y);
    PointQuery query(p, false, [&](const Collider2D& c) { return accepts(c, mask); });
    world_->QueryAABB(&query, aabbAround(p));
    return std::move(query.found);
}

Collider2D* PhysicsWorld::overlapPoint(Vector2 point, LayerMask mask) {
    attachPending();
    const b2Vec2 p(point.x, point.y);
    PointQuery query(p, true, [&](const Collider2D& c) { return accepts(c, mask); });
    world_->QueryAABB(&query, aabbAround(p));
    return query.found.empty() ? nullptr : query.found.front();
}

std::vector<RaycastHit2D> PhysicsWorld::raycastAll(Vector2 origin, Vector2 direction, float distance,
                                                   LayerMask mask) {
    const float length = direction.length();
    // The negated comparisons make NaN count as a point query, as zero and negative values do.
    const bool isPoint = !(length > 0.0f) || !(distance > 0.0f) || !std::isfinite(length);
    const Vector2 dir = isPoint ? Vector2{} : direction / length;
    std::vector<RaycastHit2D> hits;
    // Box2D reports no ray hit on a circle or polygon that contains the start, so these colliders
    // are found by a point query.
    const std::vector<Collider2D*> inside = collidersAt(origin, mask);
    for (Collider2D* c : inside) hits.push_back({c, origin, -dir, 0.0f, 0.0f});
    // Box2D asserts that a ray has some length, so a point query ends before the cast.
    if (isPoint) return hits;

    const float reach = std::min(distance, kMaxRayDistance);
    const Vector2 end = origin + dir * reach;
    // Colliders already listed at distance 0 are left out. Otherwise one made of several pieces
    // could be hit again through a piece further along the ray.
    RayQuery query([&](const Collider2D& c) {
        return accepts(c, mask) && std::find(inside.begin(), inside.end(), &c) == inside.end();
    });
    world_->RayCast(&query, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
    std::stable_sort(query.hits.begin(), query.hits.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
    for (RaycastHit2D& h : query.hits) {
        // Box2D's fraction is of the shortened ray, so it is turned into a distance and then into
        // a fraction of the requested one. For a distance of 200000, reach is 100000, and a hit at
        // 0.5 becomes distance 50000 and fraction 0.25.
        h.distance = h.fraction * reach;
        h.fraction = h.distance / distance;
        hits.push_back(h);
    }
    return hits;
}

}  // namespace platform
