#include "level/DashedHandler.h"

#include <cmath>
#include <cstddef>

#include "platform/core/GameObject.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr float kConeHalfWidth = 15.0f;

float bearing(platform::Vector2 from, platform::Vector2 to) {
    return std::atan2(to.y - from.y, to.x - from.x) * kRadToDeg;
}

// Index of the point nearest to `from`; ties go to the earliest.
std::size_t nearest(const std::vector<platform::Vector2>& points, platform::Vector2 from,
                    const std::vector<bool>* allowed = nullptr) {
    std::size_t best = points.size();
    float bestDistance = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (allowed && !(*allowed)[i]) continue;
        const float d = DashedHandler::Dis(points[i], from);
        if (best == points.size() || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

std::size_t nextIndex(const std::vector<platform::Vector2>& remaining,
                      const std::vector<platform::Vector2>& result) {
    if (result.empty()) return 0;
    const platform::Vector2 last = result.back();
    if (result.size() == 1) return nearest(remaining, last);
    const float heading = bearing(result[result.size() - 2], last);
    const float hi = DashedHandler::fixDegree(heading + kConeHalfWidth);
    const float lo = DashedHandler::fixDegree(heading - kConeHalfWidth);
    std::vector<bool> inCone(remaining.size());
    bool any = false;
    for (std::size_t i = 0; i < remaining.size(); ++i) {
        const float b = bearing(last, remaining[i]);
        inCone[i] = lo <= b && b <= hi;
        any = any || inCone[i];
    }
    return any ? nearest(remaining, last, &inCone) : nearest(remaining, last);
}

}  // namespace

std::vector<platform::Vector2> DashedHandler::getDashedPositionFromSprite(platform::SpriteRenderer& sr) {
    platform::GameObject& object = sr.gameObject();
    auto& collider = object.addComponent<platform::PolygonCollider2D>();
    std::vector<platform::Vector2> centres;
    for (int p = 0; p < collider.pathCount(); ++p) {
        const std::vector<platform::Vector2>& path = collider.getPath(p);
        if (path.empty()) continue;  // a collider without a picture keeps one empty path
        centres.push_back(object.transform().transformPoint(pathCenterPoint(path)));
    }
    object.removeComponentImmediate(collider);
    return orderDashes(std::move(centres));
}

std::vector<platform::Vector2> DashedHandler::orderDashes(std::vector<platform::Vector2> remaining) {
    std::vector<platform::Vector2> result;
    result.reserve(remaining.size());
    while (!remaining.empty()) {
        const std::size_t i = nextIndex(remaining, result);
        result.push_back(remaining[i]);
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return result;
}

platform::Vector2 DashedHandler::pathCenterPoint(std::span<const platform::Vector2> pathPoints) {
    if (pathPoints.empty()) return {};
    float x = 0.0f;
    float y = 0.0f;
    for (platform::Vector2 p : pathPoints) {
        x += p.x;
        y += p.y;
    }
    const float n = static_cast<float>(pathPoints.size());
    return {x / n, y / n};
}

float DashedHandler::Dis(platform::Vector2 vector1, platform::Vector2 vector2) {
    const float dx = vector1.x - vector2.x;
    const float dy = vector1.y - vector2.y;
    return std::sqrt(dx * dx + dy * dy);
}

float DashedHandler::fixDegree(float degree) {
    if (degree > 180.0f) return degree - 360.0f;
    if (degree <= -180.0f) return degree + 360.0f;
    return degree;
}
