// Base of the 2D colliders: Box2D fixtures on the nearest Rigidbody2D up the hierarchy, or on a static
// body of its own when there is none. Engine layer: knows nothing of the game.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/BodyFrame.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/physics/ShapePiece.h"

class b2Body;
class b2Fixture;

namespace platform {

class GameObject;
class PhysicsWorld;
class Rigidbody2D;

// Shapes follow the transform's lossyScale. Transform, scale, layer and material changes are picked up
// at the next physics step; shape setters (size, radius, points, paths) rebuild the fixtures at once so
// area() and the body's auto mass read the new shape immediately.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    Vector2 offset() const { return offset_; }
    void setOffset(Vector2 offset);

    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);

    // Null: friction 0.4, bounciness 0.
    const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
    void setSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);
    float friction() const;
    float bounciness() const;

    // Null while the collider sits on a static body of its own (or is disabled).
    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    // Whether a world point lies inside one of the collider's pieces; edges contain no point.
    bool overlapPoint(Vector2 world) const;
    // Area of the pieces as built (scaled), 0 while disabled.
    float area() const { return area_; }
    // The Box2D fixtures, for tests and benchmarks; their user data points back to this collider.
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }

protected:
    // Appends the collider's pieces, mapped into the body frame through `frame`; invalid pieces are
    // left out (the ShapePiece makers already refuse them).
    virtual void makePieces(const BodyFrame& frame, std::vector<ShapePiece>& out) const = 0;
    // Subclasses call this after a shape setter.
    void shapeChanged();
    using PieceMaker = std::function<void(const BodyFrame&, std::vector<ShapePiece>&)>;
    // The same after a setter that left the first `kept` pieces (in makePieces order) as they were:
    // `makeRest` appends the others, and only the fixtures after the kept ones are matched and replaced,
    // so a long outline that changes at its end costs what its end does.
    void shapeChangedAfter(std::size_t kept, const PieceMaker& makeRest);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    void release();
    void attach();
    void detach();
    // At the start of a step: hierarchy, pose, layer, scale and material changes.
    void sync();
    void rebuildFixtures();
    void rebuildFixturesAfter(std::size_t kept, const PieceMaker& makeRest);
    void refilter();
    void applyMaterial();
    void teleportOwnBody();
    Rigidbody2D* findRigidbody() const;
    bool chainChanged() const;
    void rememberChain();
    const GameObject& bodyObject() const;

    Vector2 offset_{};
    bool trigger_ = false;
    std::shared_ptr<PhysicsMaterial2D> material_;

    PhysicsWorld* world_ = nullptr;  // set while registered (enabled)
    Rigidbody2D* rigidbody_ = nullptr;
    b2Body* body_ = nullptr;  // the rigidbody's body or ownBody_; null while detached
    b2Body* ownBody_ = nullptr;
    Vector2 ownPosition_{};
    float ownRotation_ = 0.0f;
    std::vector<const GameObject*> chain_;  // ancestors when attached, to notice re-parenting
    BodyFrame frame_;
    int layer_ = 0;
    std::uint32_t materialVersion_ = 0;

    std::vector<ShapePiece> pieces_;
    std::vector<std::size_t> pieceHashes_;
    std::vector<b2MassData> pieceMass_;
    std::vector<b2Fixture*> fixtures_;
    // Density-1 sums over the pieces, in the body frame: area, first moment, inertia about the origin.
    float area_ = 0.0f;
    b2Vec2 moment_{0.0f, 0.0f};
    float inertia_ = 0.0f;
};

}  // namespace platform
