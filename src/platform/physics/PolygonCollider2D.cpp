/*
 * Keeps each path twice: the points as given and, at the same index of a second vector, its convex
 * pieces. The setters update both and then call shapeChanged, while makePieces maps the stored
 * pieces into a body frame and passes on those Box2D can take. The first setter call, from a
 * caller or from the sprite outline, ends any later taking of the sprite outline.
 */
#include "platform/physics/PolygonCollider2D.h"

#include <cassert>

#include "platform/core/GameObject.h"
#include "platform/geometry/ConvexDecomposition.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace platform {

void PolygonCollider2D::takeSpriteOutline() {
    if (pathsSet_) return;
    const auto* renderer = gameObject().getComponent<SpriteRenderer>();
    if (!renderer || !renderer->sprite()) return;
    const std::vector<std::vector<Vector2>> outlines = renderer->sprite()->outlines();
    // Sets pathsSet_ even when there are no outlines, so the second hook finds nothing to do; the
    // early returns above leave it false for a later try.
    setPathCount(static_cast<int>(outlines.size()));
    for (std::size_t i = 0; i < outlines.size(); ++i) setPath(static_cast<int>(i), outlines[i]);
}

void PolygonCollider2D::setPathCount(int count) {
    assert(count >= 0 && "negative path count");
    // Set before the equal-count return, so asking for the count already held still blocks the
    // sprite outline.
    pathsSet_ = true;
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
    pathsSet_ = true;
    const auto i = static_cast<std::size_t>(index);
    paths_[i].assign(points.begin(), points.end());
    if (points.size() >= 3)
        convex_[i] = decomposeOutline(points);
    else
        convex_[i].clear();
    shapeChanged();
}

void PolygonCollider2D::setPath(int index, std::span<const Vector2> points,
                                const std::vector<std::vector<Vector2>>& pieces) {
    assert(index >= 0 && index < pathCount() && "polygon path index out of range");
    pathsSet_ = true;
    const auto i = static_cast<std::size_t>(index);
    paths_[i].assign(points.begin(), points.end());
    convex_[i] = pieces;
    shapeChanged();
}

void PolygonCollider2D::makePieces(const BodyFrame& frame, std::vector<ShapePiece>& out) const {
    b2Vec2 mapped[b2_maxPolygonVertices];
    for (const auto& path : convex_) {
        for (const auto& convex : path) {
            // mapped has b2_maxPolygonVertices slots, so a larger piece is skipped rather than
            // written past its end.
            if (convex.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) continue;
            for (std::size_t k = 0; k < convex.size(); ++k) mapped[k] = frame.apply(convex[k] + offset());
            if (auto piece = makePolygonPiece({mapped, convex.size()})) out.push_back(*piece);
        }
    }
}

}  // namespace platform
