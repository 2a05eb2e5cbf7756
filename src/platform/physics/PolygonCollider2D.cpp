#include "platform/physics/PolygonCollider2D.h"

#include <cassert>

#include "platform/geometry/ConvexDecomposition.h"

namespace platform {

void PolygonCollider2D::setPathCount(int count) {
    assert(count >= 0 && "negative path count");
    if (count == pathCount()) return;
    paths_.resize(static_cast<std::size_t>(count));
    convex_.resize(static_cast<std::size_t>(count));
    shapeChanged();
}

const std::vector<Vector2>& PolygonCollider2D::getPath(int index) const {
    assert(index >= 0 && index < pathCount() && "polygon path index out of range");
    return paths_[static_cast<std::size_t>(index)];
}

void PolygonCollider2D::setPath(int index, std::span<const Vector2> points) {
    assert(index >= 0 && index < pathCount() && "polygon path index out of range");
    const auto i = static_cast<std::size_t>(index);
    paths_[i].assign(points.begin(), points.end());
    if (points.size() >= 3) convex_[i] = decomposeOutline(points);
    else convex_[i].clear();
    shapeChanged();
}

void PolygonCollider2D::makePieces(const BodyFrame& frame, std::vector<ShapePiece>& out) const {
    b2Vec2 mapped[b2_maxPolygonVertices];
    for (const auto& path : convex_) {
        for (const auto& convex : path) {
            if (convex.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) continue;
            for (std::size_t k = 0; k < convex.size(); ++k) mapped[k] = frame.apply(convex[k] + offset());
            if (auto piece = makePolygonPiece({mapped, convex.size()})) out.push_back(*piece);
        }
    }
}

}  // namespace platform
