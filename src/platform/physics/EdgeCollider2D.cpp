/*
 * Keeps a polyline of local points and turns it, offset included, into edge pieces in the body
 * frame.
 */
#include "platform/physics/EdgeCollider2D.h"

namespace platform {

void EdgeCollider2D::setPoints(std::span<const Vector2> points) {
    points_.assign(points.begin(), points.end());
    shapeChanged();
}

void EdgeCollider2D::makePieces(const BodyFrame& frame, std::vector<ShapePiece>& out) const {
    if (points_.empty()) return;
    b2Vec2 from = frame.apply(points_[0] + offset());
    for (std::size_t i = 1; i < points_.size(); ++i) {
        const b2Vec2 to = frame.apply(points_[i] + offset());
        auto piece = makeEdgePiece(from, to);
        if (!piece) continue;  // too short: extend from the same start
        out.push_back(*piece);
        // Moves on only after an accepted edge, so tiny steps add up until long enough.
        from = to;
    }
}

}  // namespace platform
