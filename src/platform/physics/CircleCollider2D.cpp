/*
 * Makes one circle piece in the body's frame from the offset and the scaled radius.
 */
#include "platform/physics/CircleCollider2D.h"

namespace platform {

void CircleCollider2D::setRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    shapeChanged();
}

void CircleCollider2D::makePieces(const BodyFrame& frame, std::vector<ShapePiece>& out) const {
    // Negating the test also refuses NaN.
    if (!(radius_ > 0.0f)) return;
    if (auto piece = makeCirclePiece(frame.apply(offset()), radius_ * frame.maxScale()))
        out.push_back(*piece);
}

}  // namespace platform
