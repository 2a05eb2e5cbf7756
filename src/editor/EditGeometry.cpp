/*
 * Works out what a point touches on a level and what dragging a handle does to an obstacle. Points
 * are carried into the obstacle's own frame, where its shape lies unturned about the origin, and
 * handles are carried back out. The resize handle sits at the half extents that resizing reads in
 * reverse, so the piece follows the finger. Nothing is kept between calls; a drag passes in the
 * obstacle it began with.
 */
#include "editor/EditGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "level/PlayArea.h"

namespace EditGeometry {
namespace {

using platform::Vector2;
using Kind = LevelDocument::Selection::Kind;

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
constexpr float kAngleStep = 15.0f;
// The rotate handle sits this far above the piece's top.
constexpr float kStalk = 0.45f;

// Undoes the position before the angle: for a piece at (1, 0) turned 90 degrees, (1, 2) becomes
// (0, 2), then (2, 0).
Vector2 toLocal(const LevelData::Obstacle& o, Vector2 point) {
    return platform::rotate(point - o.position, -o.angle / kDegrees);
}

Vector2 toWorld(const LevelData::Obstacle& o, Vector2 local) {
    return o.position + platform::rotate(local, o.angle / kDegrees);
}

bool polygonContains(const std::vector<Vector2>& polygon, Vector2 p) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vector2 a = polygon[i], b = polygon[j];
        // An edge counts only if exactly one end lies above the point, so a shared corner is not
        // counted twice and a level edge, which would divide by zero, is skipped.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

float clampSize(float v) { return std::clamp(v, kSmallest, kLargest); }

}  // namespace

float snap(float value, bool grid, float step) {
    if (!grid) return value;
    // Rounded to the grid, then to the hundredths a level file shows.
    return std::round(std::round(value / step) * step * 100.0f) / 100.0f;
}

Vector2 snap(Vector2 point, bool grid) {
    // Clamped after snapping, so rounding can't carry a piece outside; at an edge the result may
    // be off the grid.
    return {std::clamp(snap(point.x, grid), -PlayArea::kHalfWidth, PlayArea::kHalfWidth),
            std::clamp(snap(point.y, grid), PlayArea::kBottom, PlayArea::kTop)};
}

Vector2 halfExtent(const LevelData::Obstacle& o, Vector2 pictureHalf) {
    switch (o.shape) {
        case ObstacleShape::Square: return o.size * 0.5f;
        case ObstacleShape::Circle: return {o.radius, o.radius};
        case ObstacleShape::Polygon: {
            Vector2 half{};
            // Measured from the origin, not between the extremes: x from -1 to 0.4 gives a half
            // width of 1.
            for (const Vector2& p : o.points) half = {std::max(half.x, std::fabs(p.x)), std::max(half.y, std::fabs(p.y))};
            return half;
        }
        default: return pictureHalf;
    }
}

bool obstacleContains(const LevelData::Obstacle& o, Vector2 pictureHalf, Vector2 point) {
    const Vector2 local = toLocal(o, point);
    switch (o.shape) {
        case ObstacleShape::Circle: return local.length() <= o.radius;
        case ObstacleShape::Polygon: return polygonContains(o.points, local);
        default: {
            const Vector2 half = halfExtent(o, pictureHalf);
            return std::fabs(local.x) <= half.x && std::fabs(local.y) <= half.y;
        }
    }
}

LevelDocument::Selection pick(const LevelData& level, Vector2 point, const std::vector<Vector2>& pictureHalves) {
    const auto near = [&](Vector2 at) { return Vector2::distance(at, point) <= kReach; };
    for (int i = static_cast<int>(level.pins.size()) - 1; i >= 0; --i)
        if (near(level.pins[static_cast<std::size_t>(i)].position)) return {Kind::Pin, i};
    if (near(level.character)) return {Kind::Ball, 0};
    if (near(level.target)) return {Kind::Target, 0};
    for (int i = static_cast<int>(level.obstacles.size()) - 1; i >= 0; --i) {
        const auto at = static_cast<std::size_t>(i);
        const Vector2 half = at < pictureHalves.size() ? pictureHalves[at] : Vector2{};
        if (obstacleContains(level.obstacles[at], half, point)) return {Kind::Obstacle, i};
    }
    for (int i = static_cast<int>(level.hint.size()) - 1; i >= 0; --i)
        if (distanceToPolyline(level.hint[static_cast<std::size_t>(i)].points, point) <= kReach * 0.6f)
            return {Kind::Hint, i};
    return {};
}

Handles handlesOf(const LevelData::Obstacle& o, Vector2 pictureHalf) {
    const Vector2 half = halfExtent(o, pictureHalf);
    Handles h{toWorld(o, {0.0f, half.y + kStalk}), std::nullopt};
    if (o.shape != ObstacleShape::Custom) h.resize = toWorld(o, half);
    return h;
}

float rotationTowards(const LevelData::Obstacle& o, Vector2 point, bool grid) {
    const Vector2 d = point - o.position;
    // Too near the centre there is no clear direction.
    if (d.length() < 1e-4f) return o.angle;
    // The handle points up at angle 0, hence the 90. Towards (-1, -1), atan2 gives -135, then
    // -225, brought back to 135.
    float angle = std::atan2(d.y, d.x) * kDegrees - 90.0f;
    if (angle <= -180.0f) angle += 360.0f;
    return grid ? std::round(angle / kAngleStep) * kAngleStep : std::round(angle * 10.0f) / 10.0f;
}

void resizeTowards(LevelData::Obstacle& o, const LevelData::Obstacle& before, Vector2 point, bool grid) {
    const Vector2 local = toLocal(before, point);
    switch (o.shape) {
        case ObstacleShape::Square:
            // Doubled because the corner is half a size from the centre: local (0.6, 0.4) on the
            // grid gives 1.2 and 0.8, snapped to 1.25 and 0.75.
            o.size = {clampSize(snap(2.0f * std::fabs(local.x), grid)), clampSize(snap(2.0f * std::fabs(local.y), grid))};
            return;
        case ObstacleShape::Circle:
            // The handle sits on the circle's box corner.
            o.radius = clampSize(snap(std::max(std::fabs(local.x), std::fabs(local.y)), grid));
            return;
        case ObstacleShape::Polygon: {
            const Vector2 half = halfExtent(before, {});
            // A flat outline has no extent to scale by.
            if (half.x <= 0.0f || half.y <= 0.0f) return;
            const Vector2 scale{clampSize(2.0f * std::fabs(local.x)) / (2.0f * half.x),
                                clampSize(2.0f * std::fabs(local.y)) / (2.0f * half.y)};
            // Scaled from the points at the drag's start, so rounding does not build up from one
            // move to the next; both obstacles need the same number of points.
            for (std::size_t i = 0; i < o.points.size(); ++i)
                o.points[i] = {snap(before.points[i].x * scale.x, grid, 0.05f),
                               snap(before.points[i].y * scale.y, grid, 0.05f)};
            return;
        }
        default: return;
    }
}

float distanceToPolyline(const std::vector<Vector2>& points, Vector2 point) {
    // Stays infinite for fewer than two points, so such a stroke is never picked.
    float best = INFINITY;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vector2 a = points[i], ab = points[i + 1] - a;
        const float lengthSquared = Vector2::dot(ab, ab);
        // The nearest spot along the segment, held between its ends; a segment of no length uses
        // its first point.
        const float t = lengthSquared > 0.0f ? std::clamp(Vector2::dot(point - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, Vector2::distance(a + ab * t, point));
    }
    return best;
}

}  // namespace EditGeometry
