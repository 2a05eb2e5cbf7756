// A Box2D body driven by its object's transform: colliders on the object and its children attach to it.
// Engine layer: knows nothing of the game.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class b2Body;

namespace platform {

class Collider2D;
class PhysicsWorld;

// Properties are kept while the component is disabled and applied when its body exists again.
// "Local" points (centre of mass) are in the body frame: the object's world position and rotation,
// without its scale. Moving the transform teleports the body at the next step; after each step the
// body's pose is written back to the transform unless the body is static.
class Rigidbody2D : public Component {
public:
    enum class BodyType { Dynamic, Kinematic, Static };
    static constexpr float kMinMass = 0.0001f;

    ~Rigidbody2D() override;

    BodyType bodyType() const { return type_; }
    void setBodyType(BodyType type);

    // With auto mass on: density 1 × the area of the attached colliders, always current.
    float mass() const;
    // Clamped to kMinMass. Kept while the body is kinematic or static.
    void setMass(float mass);
    bool useAutoMass() const { return useAutoMass_; }
    // Switching it off keeps the mass it last computed.
    void setUseAutoMass(bool on);
    // Default: the area centroid of the attached colliders. Once set it stays until set again.
    Vector2 centerOfMass() const;
    void setCenterOfMass(Vector2 local);
    // About the centre of mass: the colliders' area inertia scaled to the mass. Moving the centre moves
    // the mass with it, so this does not change.
    float inertia() const;

    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    // Linear damping.
    float drag() const { return drag_; }
    void setDrag(float drag);
    // Angular damping.
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);

    Vector2 velocity() const;
    void setVelocity(Vector2 velocity);
    // Radians per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float radiansPerSecond);

    // The body's origin and angle (the transform's until the body exists).
    Vector2 position() const;
    float rotation() const;
    bool isAwake() const;
    void wakeUp();

    // Off: the body and its colliders leave the world's broad-phase, so they meet nothing, no ray cast or
    // point query finds them and adding a collider piece pairs it with nothing; the body keeps its pose,
    // pieces and mass. On again, its pieces enter the broad-phase together and pair at the next step.
    bool simulated() const { return simulated_; }
    void setSimulated(bool simulated);

    const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }
    // Null while disabled. For tests and benchmarks.
    b2Body* body() const { return body_; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class Collider2D;
    friend class PhysicsWorld;

    struct Shape {
        float area = 0.0f;
        Vector2 centroid{};
        float inertiaAboutCentroid = 0.0f;  // density 1
    };
    Shape shape() const;
    float effectiveMass(const Shape& shape) const;
    void applyMassData();
    void release();
    // Before a step: teleport the body when the transform moved since the physics last wrote it.
    void syncToBody();
    // After a step.
    void writeBack();

    BodyType type_ = BodyType::Dynamic;
    float mass_ = 1.0f;
    bool useAutoMass_ = false;
    std::optional<Vector2> customCenter_;
    float gravityScale_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    Vector2 velocity_{};
    float angularVelocity_ = 0.0f;
    bool simulated_ = true;

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    Vector2 syncedPosition_{};
    float syncedRotation_ = 0.0f;
    std::vector<Collider2D*> colliders_;
};

}  // namespace platform
