// Turns a stroke's accepted points into what its body is made of: the outline and the convex pieces
// its polygon collider takes, point by point while drawing and once more at the finish, and the
// weighted segment midpoints its centre of mass averages. A plain object over the geometry; it touches
// no scene object but the collider it is handed.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/geometry/StrokeOutline.h"

namespace platform {
class PhysicsMaterial2D;
class PolygonCollider2D;
}  // namespace platform

class StrokeBuilder {
public:
    // A new stroke of these widths, starting at `first`.
    void begin(float widthStart, float widthEnd, platform::Vector2 first);
    // Accepts a point; returns the outline angle computed (the newest point's, straight up).
    float addPoint(platform::Vector2 point);
    // The final outline: the last point's offset follows the last segment. Returns its angle.
    float finish();
    // Whether the outline gives any piece: an outline the geometry refuses would make a body of nothing.
    bool solid() const { return !outline_.pieces().empty(); }
    // Whether the outline is knotted: its pieces pile up where the stroke crosses itself again and again.
    bool knotted() const { return outline_.knotted(); }

    // Copies the outline into `outline` and sets it, with its pieces and `material`, as the collider's
    // path 0 (when there is a collider).
    void applyTo(std::vector<platform::Vector2>& outline, platform::PolygonCollider2D* collider,
                 const std::shared_ptr<platform::PhysicsMaterial2D>& material) const;

    // Adds the midpoint of each segment among the first `count` points, floor(length × precision) + 1
    // times, to `sum` and `added`.
    static void addSegmentMidpoints(std::span<const platform::Vector2> points, int count, int precision,
                                    platform::Vector2& sum, int& added);

private:
    platform::StrokeOutline outline_;
};
