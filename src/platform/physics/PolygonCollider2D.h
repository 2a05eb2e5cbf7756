// Any outline a player can draw, per path: concave, looping or self-crossing outlines are split into
// convex Box2D pieces covering their non-zero-winding region. Engine layer: knows nothing of the game.
#pragma once

#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Collider2D.h"

namespace platform {

// Setting a path splits that path once; later scale or pose changes only remap its pieces. Rebuilding
// keeps the fixtures of unchanged pieces, so an outline that grows by a point stays cheap.
// Added to an object whose SpriteRenderer shows a sprite, and with no path set yet, it takes one path per
// opaque island of the sprite (Sprite::outlines, in its order): at once, even on an inactive object, or at
// its awake when the sprite arrives later in a template's build.
class PolygonCollider2D : public Collider2D {
public:
    int pathCount() const { return static_cast<int>(paths_.size()); }
    // Added paths are empty; an empty path (or one under 3 points) makes no fixture.
    void setPathCount(int count);
    // Asserts on an index out of range.
    const std::vector<Vector2>& getPath(int index) const;
    void setPath(int index, std::span<const Vector2> points);
    // The same with its convex pieces already made (each as decomposeOutline makes them), for an outline
    // that keeps its own, such as a StrokeOutline; the pieces are still checked before Box2D sees them.
    // On a collider of one path, pieces that begin the path as before are not made or matched again.
    void setPath(int index, std::span<const Vector2> points, const std::vector<std::vector<Vector2>>& pieces);
    const std::vector<Vector2>& points() const { return getPath(0); }
    void setPoints(std::span<const Vector2> points) { setPath(0, points); }

protected:
    void onAttached() override { takeSpriteOutline(); }
    void awake() override { takeSpriteOutline(); }
    void makePieces(const BodyFrame& frame, std::vector<ShapePiece>& out) const override;

private:
    // Replaces every path with the sprite's island outlines, in sprite-local units, unless paths were set.
    void takeSpriteOutline();
    // Appends the shape pieces of path `path`'s convex pieces from `first` on.
    void makePathPieces(const BodyFrame& frame, std::size_t path, std::size_t first,
                        std::vector<ShapePiece>& out) const;

    std::vector<std::vector<Vector2>> paths_{{}};
    std::vector<std::vector<std::vector<Vector2>>> convex_{{}};  // per path: its convex pieces, local
    bool pathsSet_ = false;
    // Per convex piece of path 0, with one more at the end: how many shape pieces the ones before it
    // made at the last build (invalid pieces make none).
    mutable std::vector<std::size_t> madeBefore_;
};

}  // namespace platform
