/*
 * Keeps each path both as the points given and as convex pieces, and maps the pieces into Box2D
 * shapes when makePieces runs. paths_ and convex_ have the same length, and setting a path
 * refreshes its entry in both before the shape change is reported. For path 0, madeBefore_ records
 * how many shapes came before each piece, which lets the setPath that takes ready pieces keep an
 * unchanged beginning.
 */
#include "platform/physics/PolygonCollider2D.h"

#include <algorithm>
#include <cassert>

#include "platform/core/GameObject.h"
#include "platform/geometry/ConvexDecomposition.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace platform {

void PolygonCollider2D::takeSpriteOutline() {
    if (pathsSet_) return;
    const auto* renderer = gameObject().getComponent<SpriteRenderer>();
    // Leaves pathsSet_ off, so a later call can still take the outline once a sprite is there.
    if (!renderer || !renderer->sprite()) return;
    const std::vector<std::vector<Vector2>> outlines = renderer->sprite()->outlines();
    setPathCount(static_cast<int>(outlines.size()));
    for (std::size_t i = 0; i < outlines.size(); ++i) setPath(static_cast<int>(i), outlines[i]);
}

void PolygonCollider2D::setPathCount(int count) {
    assert(count >= 0 && "negative path count");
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
    // Keeping the beginning needs a single path and counts that fit its pieces, n + 1 entries for
    // n pieces. Before the first build there are none, so everything is replaced.
    if (pathCount() != 1 || madeBefore_.size() != convex_[0].size() + 1) {
        convex_[i] = pieces;
        shapeChanged();
        return;
    }
    std::vector<std::vector<Vector2>>& convex = convex_[0];
    const std::size_t most = std::min(convex.size(), pieces.size());
    std::size_t same = 0;
    while (same < most && convex[same] == pieces[same]) ++same;
    convex.resize(same);
    convex.insert(convex.end(), pieces.begin() + static_cast<std::ptrdiff_t>(same), pieces.end());
    // With old pieces P, Q, R and new ones P, Q, S, same is 2 and three counts stay. If Q made no
    // shape they are 0, 1, 1, so one existing shape is kept and making resumes at S.
    madeBefore_.resize(same + 1);
    shapeChangedAfter(madeBefore_.back(), [this, same](const BodyFrame& frame, std::vector<ShapePiece>& out) {
        makePathPieces(frame, 0, same, out);
    });
}

void PolygonCollider2D::makePieces(const BodyFrame& frame, std::vector<ShapePiece>& out) const {
    madeBefore_.assign(1, 0);
    for (std::size_t p = 0; p < convex_.size(); ++p) makePathPieces(frame, p, 0, out);
}

void PolygonCollider2D::makePathPieces(const BodyFrame& frame, std::size_t path, std::size_t first,
                                       std::vector<ShapePiece>& out) const {
    b2Vec2 mapped[b2_maxPolygonVertices];
    for (std::size_t c = first; c < convex_[path].size(); ++c) {
        const std::vector<Vector2>& convex = convex_[path][c];
        bool made = false;
        if (convex.size() <= static_cast<std::size_t>(b2_maxPolygonVertices)) {
            for (std::size_t k = 0; k < convex.size(); ++k) mapped[k] = frame.apply(convex[k] + offset());
            if (auto piece = makePolygonPiece({mapped, convex.size()})) {
                out.push_back(*piece);
                made = true;
            }
        }
        // A piece that made no shape still gets an entry, so indexes into madeBefore_ keep
        // matching those of the pieces.
        if (path == 0) madeBefore_.push_back(madeBefore_.back() + (made ? 1 : 0));
    }
}

}  // namespace platform
