/*
 * Keeps a collider's Box2D fixtures in step with its shape, material, layer and place in the
 * hierarchy. Enabling registers it with the physics world and attach chooses the body; release
 * undoes both. In between, setters act at once, while sync compares the values remembered by the
 * last attach or sync with the current ones and does only the work a difference calls for. Shape
 * changes from either side end in rebuildFixturesAfter, which reuses fixtures whose pieces are
 * unchanged. Pieces, hashes, masses and fixtures are parallel arrays, so an index must mean the
 * same piece in all four.
 */
#include "platform/physics/Collider2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {

Collider2D::~Collider2D() { release(); }

void Collider2D::setOffset(Vector2 offset) {
    if (offset_ == offset) return;
    offset_ = offset;
    shapeChanged();
}

// Existing fixtures are switched in place without a rebuild; ones made later take the flag from
// trigger_ in rebuildFixturesAfter.
void Collider2D::setTrigger(bool trigger) {
    trigger_ = trigger;
    for (b2Fixture* f : fixtures_) f->SetSensor(trigger);
}

void Collider2D::setSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
    material_ = std::move(material);
    applyMaterial();
}

float Collider2D::friction() const {
    return material_ ? material_->friction() : PhysicsMaterial2D::kDefaultFriction;
}

float Collider2D::bounciness() const {
    return material_ ? material_->bounciness() : PhysicsMaterial2D::kDefaultBounciness;
}

bool Collider2D::overlapPoint(Vector2 world) const {
    const b2Vec2 p(world.x, world.y);
    return std::any_of(fixtures_.begin(), fixtures_.end(),
                       [&](const b2Fixture* f) { return f->TestPoint(p); });
}

void Collider2D::shapeChanged() {
    // Without a body the setter's value is merely stored, and attach builds from it later.
    if (!body_) return;
    rebuildFixtures();
    if (rigidbody_) rigidbody_->applyMassData();
}

void Collider2D::shapeChangedAfter(std::size_t kept, const PieceMaker& makeRest) {
    if (!body_) return;
    rebuildFixturesAfter(kept, makeRest);
    if (rigidbody_) rigidbody_->applyMassData();
}

void Collider2D::onEnable() {
    // Must be set before attach, which may create a static body through it.
    world_ = &engine().physics();
    world_->registerCollider(*this);
    attach();
}

void Collider2D::onDisable() { release(); }

void Collider2D::onDestroy() { release(); }

// A null world_ marks the collider as already released, so disabling, destroying and the
// destructor can follow one another. detach still needs world_, so it is cleared last.
void Collider2D::release() {
    if (!world_) return;
    detach();
    world_->unregisterCollider(*this);
    world_ = nullptr;
}

// Starts at the collider's own object and climbs. A Rigidbody2D that has no body at the moment is
// passed over, and the search goes on above it.
Rigidbody2D* Collider2D::findRigidbody() const {
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->body_) return rb;
    return nullptr;
}

// The final comparison catches a shortened chain: with two ancestors remembered and only the first
// left, the loop ends at i = 1 while the size is 2. Remembered pointers are compared, not
// followed, so they may be stale.
bool Collider2D::chainChanged() const {
    std::size_t i = 0;
    for (const GameObject* o = gameObject().parent(); o; o = o->parent(), ++i)
        if (i >= chain_.size() || chain_[i] != o) return true;
    return i != chain_.size();
}

void Collider2D::rememberChain() {
    chain_.clear();
    for (const GameObject* o = gameObject().parent(); o; o = o->parent()) chain_.push_back(o);
}

const GameObject& Collider2D::bodyObject() const {
    return rigidbody_ ? rigidbody_->gameObject() : gameObject();
}

// Records the pose, chain, layer, frame and material version that sync later compares against.
// rigidbody_ has to be settled before bodyFrameOf is called, because bodyObject depends on it.
void Collider2D::attach() {
    rigidbody_ = findRigidbody();
    if (rigidbody_) {
        body_ = rigidbody_->body_;
        rigidbody_->colliders_.push_back(this);
    } else {
        const Transform& t = transform();
        ownPosition_ = t.position().xy();
        ownRotation_ = t.rotation();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(ownPosition_.x, ownPosition_.y);
        def.angle = ownRotation_;
        ownBody_ = world_->world().CreateBody(&def);
        body_ = ownBody_;
    }
    rememberChain();
    layer_ = gameObject().layer();
    frame_ = bodyFrameOf(gameObject(), bodyObject());
    materialVersion_ = material_ ? material_->version() : 0;
    rebuildFixtures();
    if (rigidbody_) rigidbody_->applyMassData();
}

void Collider2D::detach() {
    if (!body_) return;
    // Newest fixtures sit at the head of the body's list: removing them first keeps each removal O(1).
    for (auto it = fixtures_.rbegin(); it != fixtures_.rend(); ++it) body_->DestroyFixture(*it);
    fixtures_.clear();
    pieces_.clear();
    pieceHashes_.clear();
    pieceMass_.clear();
    area_ = 0.0f;
    moment_.SetZero();
    inertia_ = 0.0f;
    world_->forgetCollider(*this);
    // By now the sums are zero, and the collider leaves the list before applyMassData runs, so the
    // body's mass is set without it. The rigidbody's body is left alive; only ownBody_ is
    // destroyed here.
    if (rigidbody_) {
        std::erase(rigidbody_->colliders_, this);
        rigidbody_->applyMassData();
        rigidbody_ = nullptr;
    }
    if (ownBody_) world_->world().DestroyBody(ownBody_);
    ownBody_ = nullptr;
    body_ = nullptr;
}

void Collider2D::sync() {
    if (!body_) return;
    if (chainChanged()) {
        // Re-parenting that leads to the same rigidbody needs just a new chain. Otherwise attach
        // reads everything afresh, so the remaining checks are skipped.
        if (findRigidbody() != rigidbody_) {
            detach();
            attach();
            return;
        }
        rememberChain();
    }
    if (ownBody_) teleportOwnBody();
    if (gameObject().layer() != layer_) {
        layer_ = gameObject().layer();
        refilter();
    }
    // Movement of the collider's own static body is handled by teleportOwnBody; a rebuild happens
    // only when the mapping into the body's frame differs.
    const BodyFrame frame = bodyFrameOf(gameObject(), bodyObject());
    if (!(frame == frame_)) {
        frame_ = frame;
        shapeChanged();
    }
    if (material_ && material_->version() != materialVersion_) applyMaterial();
}

void Collider2D::teleportOwnBody() {
    const Transform& t = transform();
    const Vector2 position = t.position().xy();
    const float rotation = t.rotation();
    if (position == ownPosition_ && rotation == ownRotation_) return;
    ownPosition_ = position;
    ownRotation_ = rotation;
    ownBody_->SetTransform(b2Vec2(position.x, position.y), rotation);
    // Bodies asleep on a moved static collider would otherwise hang in the air.
    for (b2ContactEdge* ce = ownBody_->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
}

void Collider2D::refilter() {
    // Refilter marks the fixture's present contacts to be filtered again and lets the broad phase
    // look for new pairs.
    for (b2Fixture* f : fixtures_) f->Refilter();
}

void Collider2D::applyMaterial() {
    materialVersion_ = material_ ? material_->version() : 0;
    if (!body_) return;
    const float fr = friction();
    const float restitution = bounciness();
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(fr);
        f->SetRestitution(restitution);
    }
    // Contacts mix the values once when they begin; running ones are told again.
    const auto mine = reinterpret_cast<std::uintptr_t>(this);
    for (b2ContactEdge* ce = body_->GetContactList(); ce; ce = ce->next) {
        b2Contact* c = ce->contact;
        // The list covers the whole body, which may carry other colliders, so contacts in which
        // neither fixture belongs to this one are skipped.
        if (c->GetFixtureA()->GetUserData().pointer != mine &&
            c->GetFixtureB()->GetUserData().pointer != mine)
            continue;
        c->ResetFriction();
        c->ResetRestitution();
    }
}

void Collider2D::rebuildFixtures() {
    rebuildFixturesAfter(
        0, [this](const BodyFrame& frame, std::vector<ShapePiece>& out) { makePieces(frame, out); });
}

// Replaces the pieces from keptPrefix on. With old pieces A, B, C, a prefix of 1 and makeRest
// giving B, D, the fixtures of A and B survive, C's is destroyed and one is created for D.
// keptPrefix must not exceed the number of pieces, or the unsigned subtraction below wraps.
void Collider2D::rebuildFixturesAfter(std::size_t keptPrefix, const PieceMaker& makeRest) {
    std::vector<ShapePiece> next;
    makeRest(frame_, next);
    std::vector<std::size_t> nextHashes(next.size());
    for (std::size_t j = 0; j < next.size(); ++j) nextHashes[j] = next[j].hash();

    // Keep every fixture whose piece is unchanged: a drawn outline grows one point at a time.
    std::unordered_multimap<std::size_t, std::size_t> oldByHash;
    oldByHash.reserve(pieces_.size() - keptPrefix);
    for (std::size_t i = keptPrefix; i < pieces_.size(); ++i) oldByHash.emplace(pieceHashes_[i], i);
    std::vector<b2Fixture*> nextFixtures(next.size(), nullptr);
    std::vector<b2MassData> nextMass(next.size());
    std::vector<bool> kept(pieces_.size(), false);
    for (std::size_t j = 0; j < next.size(); ++j) {
        auto [first, last] = oldByHash.equal_range(nextHashes[j]);
        for (auto it = first; it != last; ++it) {
            const std::size_t i = it->second;
            // The hash only narrows the search; equality decides. Marking a match as taken makes
            // two identical pieces claim two different fixtures.
            if (kept[i] || !(pieces_[i] == next[j])) continue;
            kept[i] = true;
            nextFixtures[j] = fixtures_[i];
            nextMass[j] = pieceMass_[i];
            break;
        }
    }
    // Runs from newest to oldest for the same cheap removal as in detach. Testing before
    // decrementing stops it at the prefix without wrapping, even at 0: three fixtures and a prefix
    // of 1 visit 2, then 1.
    for (std::size_t i = fixtures_.size(); i-- > keptPrefix;)
        if (!kept[i]) body_->DestroyFixture(fixtures_[i]);

    // Density 0: Box2D skips its own mass pass per fixture; the rigidbody sets the mass data itself.
    b2FixtureDef def;
    def.density = 0.0f;
    def.friction = friction();
    def.restitution = bounciness();
    def.isSensor = trigger_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    for (std::size_t j = 0; j < next.size(); ++j) {
        if (nextFixtures[j]) continue;
        nextFixtures[j] = next[j].createFixture(*body_, def);
        nextMass[j] = next[j].massData();
    }

    // All four arrays are cut and refilled at the same index, which keeps them aligned.
    const auto keep = static_cast<std::ptrdiff_t>(keptPrefix);
    pieces_.erase(pieces_.begin() + keep, pieces_.end());
    pieces_.insert(pieces_.end(), next.begin(), next.end());
    pieceHashes_.erase(pieceHashes_.begin() + keep, pieceHashes_.end());
    pieceHashes_.insert(pieceHashes_.end(), nextHashes.begin(), nextHashes.end());
    fixtures_.erase(fixtures_.begin() + keep, fixtures_.end());
    fixtures_.insert(fixtures_.end(), nextFixtures.begin(), nextFixtures.end());
    pieceMass_.erase(pieceMass_.begin() + keep, pieceMass_.end());
    pieceMass_.insert(pieceMass_.end(), nextMass.begin(), nextMass.end());
    // Summed anew over kept and new pieces alike, so rounding does not build up over many edits.
    // Two unit squares centred at x = 0 and x = 2 give area 2 and moment (2, 0), hence a centre at
    // x = 1. Box2D gives each inertia about the frame's origin, so they add directly.
    area_ = 0.0f;
    moment_.SetZero();
    inertia_ = 0.0f;
    for (const b2MassData& md : pieceMass_) {
        area_ += md.mass;
        moment_ += md.mass * md.center;
        inertia_ += md.I;
    }
}

}  // namespace platform
