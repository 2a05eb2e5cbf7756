// Pins a point of the object's Rigidbody2D to a point of another body, or of the world, letting it turn
// (a Box2D revolute joint). Engine layer: knows nothing of the game.
#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/physics/Joint2D.h"

namespace platform {

class Rigidbody2D;

// Anchors are in body frames (position and rotation, no scale). Without a Rigidbody2D of its own the
// hinge's own side is the world at the anchor's place under the transform.
class HingeJoint2D : public Joint2D {
public:
    // Null: the world. Setting it recomputes the connected anchor from the anchor's world position
    // unless a connected anchor was set explicitly. Once the connected body is destroyed the hinge
    // holds nothing until it is connected again.
    Rigidbody2D* connectedBody() const { return connected_.get(); }
    void setConnectedBody(Rigidbody2D* body);
    Vector2 anchor() const { return anchor_; }
    void setAnchor(Vector2 local);
    // In the connected body's frame, or world coordinates when connected to the world.
    Vector2 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vector2 anchor);

protected:
    b2Joint* createJoint(b2World& world, b2Body* own, b2Body& ground) override;

private:
    Vector2 anchorInWorld(const b2Body* own) const;
    void configureConnectedAnchor(const b2Body* own);

    Handle<Rigidbody2D> connected_;
    bool connectedToBody_ = false;
    Vector2 anchor_{};
    Vector2 connectedAnchor_{};
    bool autoConnectedAnchor_ = true;
    bool connectedAnchorKnown_ = false;
};

}  // namespace platform
