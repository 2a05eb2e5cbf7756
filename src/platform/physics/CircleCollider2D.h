// A circle in the object's local space; a non-uniform scale stretches it by the larger axis.
// Engine layer: knows nothing of the game.
#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

class CircleCollider2D : public Collider2D {
public:
    // A radius of 0 or less makes no fixture.
    float radius() const { return radius_; }
    void setRadius(float radius);

protected:
    void makePieces(const BodyFrame& frame, std::vector<ShapePiece>& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace platform
