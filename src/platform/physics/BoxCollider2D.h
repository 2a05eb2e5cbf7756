// An axis-aligned box in the object's local space (rotated and scaled with the transform).
// Engine layer: knows nothing of the game.
#pragma once

#include "platform/core/Math.h"
#include "platform/physics/Collider2D.h"

namespace platform {

class BoxCollider2D : public Collider2D {
public:
    // A size with a side of 0 or less makes no fixture.
    Vector2 size() const { return size_; }
    void setSize(Vector2 size);

protected:
    void makePieces(const BodyFrame& frame, std::vector<ShapePiece>& out) const override;

private:
    Vector2 size_{1.0f, 1.0f};
};

}  // namespace platform
