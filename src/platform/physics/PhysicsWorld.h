// The Box2D world of the engine: steps it, keeps bodies and transforms in step, filters contacts by the
// layer matrix, delivers trigger contacts after the step, and answers point and ray queries.
// Engine layer: knows nothing of the game.
#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Subsystem.h"

class b2Body;
class b2Contact;
class b2Fixture;
class b2World;

namespace platform {

class Collider2D;
class Engine;
class Joint2D;
class Rigidbody2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point{};
    Vector2 normal{};
    float distance = 0.0f;
    float fraction = 0.0f;  // of the cast distance
};

class PhysicsWorld : public Subsystem {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    // Longer casts (an infinite distance, say) are cut here to keep Box2D's arithmetic finite.
    static constexpr float kMaxRayDistance = 100000.0f;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Steps in Phase::PhysicsStep, once per fixed step, after the components' physics-step calls.
    void onInstalled(Engine& engine) override;

    // Moved transforms teleport their bodies, changed scales, layers and materials are applied, the world
    // steps, moving bodies write their transforms, then trigger contacts that began reach the components
    // of both objects (Engine::sendTriggerEnter), where the world may be changed freely.
    void step(float dt);

    Vector2 gravity() const;
    // Wakes every body so resting ones feel the change.
    void setGravity(Vector2 gravity);

    // Layer pairs collide unless ignored; triggers between ignored layers do not fire either.
    void ignoreLayerCollision(int a, int b, bool ignore = true);
    bool getIgnoreLayerCollision(int a, int b) const;

    // Query results reflect the bodies as of the last step. Triggers count unless turned off here.
    bool queriesHitTriggers = true;
    // A collider containing the point, or null.
    Collider2D* overlapPoint(Vector2 point, LayerMask mask = Layers::kAll);
    // One hit per collider, nearest first. Colliders containing the origin come first at distance 0 with
    // the normal facing back along the ray. A zero direction or distance asks only for those.
    std::vector<RaycastHit2D> raycastAll(Vector2 origin, Vector2 direction, float distance,
                                         LayerMask mask = Layers::kDefaultRaycast);

    b2World& world() { return *world_; }
    // Static body at the origin that world-anchored joints hold on to.
    b2Body& groundBody() { return *ground_; }

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    friend class Joint2D;
    struct Callbacks;
    struct TriggerEnter {
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
    };
    using Pair = std::pair<const Collider2D*, const Collider2D*>;

    void registerCollider(Collider2D& collider);
    void unregisterCollider(Collider2D& collider);
    // A collider lost its body; it attaches again (to whatever body is nearest) before the next step.
    void requestAttach(Collider2D& collider);
    void attachPending();
    void registerRigidbody(Rigidbody2D& body);
    void unregisterRigidbody(Rigidbody2D& body);
    // Moves the colliders below a newly enabled body onto it, unless a nearer body holds them.
    void adoptColliders(const Rigidbody2D& body);
    void registerJoint(Joint2D& joint);
    void unregisterJoint(Joint2D& joint);
    // Drops the trigger bookkeeping of a collider whose fixtures are gone.
    void forgetCollider(const Collider2D& collider);

    bool shouldCollide(b2Fixture& a, b2Fixture& b) const;
    void triggerBegan(b2Contact& contact);
    void triggerEnded(b2Contact& contact);
    void collectTriggerEnters();
    void deliverTriggerEnters();
    bool accepts(const Collider2D& collider, LayerMask mask) const;
    std::vector<Collider2D*> collidersAt(Vector2 point, LayerMask mask);

    Engine& engine_;
    std::unique_ptr<Callbacks> callbacks_;
    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;
    std::array<LayerMask, Layers::kCount> collides_;

    std::vector<Collider2D*> colliders_;
    std::vector<Collider2D*> pendingAttach_;
    std::vector<Rigidbody2D*> rigidbodies_;
    std::vector<Joint2D*> joints_;

    // Touching contacts with a sensor, in the order they began (deterministic delivery order).
    std::vector<b2Contact*> triggerContacts_;
    std::vector<Pair> touchingPairs_;  // collider pairs touching after the last step, sorted
    std::vector<Pair> stepPairs_;      // this step's pairs, being collected
    std::vector<TriggerEnter> enters_;
};

}  // namespace platform
