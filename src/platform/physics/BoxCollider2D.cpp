/*
 * Turns the box's size and offset into a four-cornered polygon in the body's frame, and has the
 * fixtures rebuilt when the size changes.
 */
#include "platform/physics/BoxCollider2D.h"

namespace platform {

void BoxCollider2D::setSize(Vector2 size) {
    if (size_ == size) return;
    size_ = size;
    shapeChanged();
}

void BoxCollider2D::makePieces(const BodyFrame& frame, std::vector<ShapePiece>& out) const {
    // Negating the test also refuses NaN sides.
    if (!(size_.x > 0.0f && size_.y > 0.0f)) return;
    const Vector2 h = size_ * 0.5f;
    const Vector2 c = offset();
    const b2Vec2 corners[4] = {frame.apply({c.x - h.x, c.y - h.y}), frame.apply({c.x + h.x, c.y - h.y}),
                               frame.apply({c.x + h.x, c.y + h.y}), frame.apply({c.x - h.x, c.y + h.y})};
    if (auto piece = makePolygonPiece(corners)) out.push_back(*piece);
}

}  // namespace platform
