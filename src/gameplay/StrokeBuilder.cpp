/*
 * Keeps one growing outline per stroke: begin resets it, addPoint extends it, finish settles it,
 * and applyTo copies the current state out. The midpoint sums are separate and use none of that
 * state.
 */
#include "gameplay/StrokeBuilder.h"

#include "platform/physics/PolygonCollider2D.h"

void StrokeBuilder::begin(float widthStart, float widthEnd, platform::Vector2 first) {
    outline_.reset(widthStart, widthEnd);
    outline_.addPoint(first);
}

// Only the outline's last stretch is split again: the cost of a point does not grow with the stroke.
float StrokeBuilder::addPoint(platform::Vector2 point) {
    outline_.addPoint(point);
    return outline_.lastAngle();
}

// The pieces become exact here, once.
float StrokeBuilder::finish() {
    outline_.finish();
    return outline_.lastAngle();
}

void StrokeBuilder::applyTo(std::vector<platform::Vector2>& outline, platform::PolygonCollider2D* collider,
                            const std::shared_ptr<platform::PhysicsMaterial2D>& material) const {
    // Copied before the collider check, so the caller gets the outline even without a collider.
    outline.assign(outline_.outline().begin(), outline_.outline().end());
    if (!collider) return;
    collider->setPath(0, outline, outline_.pieces());
    collider->setSharedMaterial(material);
}

// Adds onto whatever sum and added already hold; count must not exceed the number of points, and
// below two nothing is added.
void StrokeBuilder::addSegmentMidpoints(std::span<const platform::Vector2> points, int count, int precision,
                                        platform::Vector2& sum, int& added) {
    for (int i = 0; i + 1 < count; ++i) {
        const platform::Vector2 a = points[static_cast<std::size_t>(i)];
        const platform::Vector2 b = points[static_cast<std::size_t>(i) + 1];
        const float steps = platform::Vector2::distance(a, b) * static_cast<float>(precision);
        const platform::Vector2 middle = (a + b) * 0.5f;
        // Longer segments weigh more: length 0.25 at precision 10 gives 2.5 steps, so k runs 0 to
        // 2 and the midpoint counts three times. A zero-length segment still counts once.
        for (int k = 0; static_cast<float>(k) <= steps; ++k) {
            sum += middle;
            ++added;
        }
    }
}
