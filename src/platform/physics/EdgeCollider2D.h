// An open chain of two-sided edges through local points. Edges hold no area: they give a body no mass,
// contain no point, and never collide with other edges.
// Engine layer: knows nothing of the game.
#pragma once

#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Collider2D.h"

namespace platform {

class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return points_; }
    // Points closer than Box2D's linear slop to the previous one are skipped; fewer than 2 make nothing.
    void setPoints(std::span<const Vector2> points);

protected:
    void makePieces(const BodyFrame& frame, std::vector<ShapePiece>& out) const override;

private:
    std::vector<Vector2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace platform
