#include "level/DashedHandler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr float kConeHalfWidth = 15.0f;

float bearing(platform::Vector2 from, platform::Vector2 to) {
    return std::atan2(to.y - from.y, to.x - from.x) * kRadToDeg;
}

// The dash centres in a uniform grid, so the walk asks only the cells around its last dash instead of
// every remaining dash. The answers are those of a scan over all remaining dashes in listed order: the
// nearest by `Dis`, ties to the earliest listed.
class DashGrid {
public:
    explicit DashGrid(const std::vector<platform::Vector2>& points) : points_(points) {
        lo_ = hi_ = points.empty() ? platform::Vector2{} : points.front();
        for (platform::Vector2 p : points) {
            lo_ = {std::min(lo_.x, p.x), std::min(lo_.y, p.y)};
            hi_ = {std::max(hi_.x, p.x), std::max(hi_.y, p.y)};
        }
        // About one dash per cell whether the dashes fill an area or lie along a line.
        const double w = static_cast<double>(hi_.x) - lo_.x;
        const double h = static_cast<double>(hi_.y) - lo_.y;
        const double n = static_cast<double>(std::max<std::size_t>(points.size(), 1));
        cell_ = std::max({std::sqrt(w * h / n), std::max(w, h) / n, 1e-6});
        columns_ = cellOf(w) + 1;
        rows_ = cellOf(h) + 1;
        cells_.resize(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_));
        for (std::size_t i = 0; i < points.size(); ++i) cells_[cellIndex(points[i])].push_back(i);
    }

    void remove(std::size_t i) {
        auto& cell = cells_[cellIndex(points_[i])];
        cell.erase(std::find(cell.begin(), cell.end(), i));
    }

    // The nearest remaining point that `accept` admits, or none. `mayHold` tells, for a cell's corners
    // (relative to `from`), whether the cell can hold an admitted point; it must never say no wrongly.
    template <class Accept, class MayHold>
    std::optional<std::size_t> nearest(platform::Vector2 from, Accept accept, MayHold mayHold) const {
        const int cx = std::clamp(cellOf(static_cast<double>(from.x) - lo_.x), 0, columns_ - 1);
        const int cy = std::clamp(cellOf(static_cast<double>(from.y) - lo_.y), 0, rows_ - 1);
        std::optional<std::size_t> best;
        float bestDistance = 0.0f;
        const int rings = std::max({cx, columns_ - 1 - cx, cy, rows_ - 1 - cy});
        for (int r = 0; r <= rings; ++r) {
            // Points of ring r lie at least (r - 1) cells away; one cell more covers the rounding of points
            // onto cells and of the distances.
            if (best && static_cast<double>(bestDistance) < (r - 2) * cell_) break;
            forRing(cx, cy, r, [&](int x, int y) {
                const auto& cell = cells_[static_cast<std::size_t>(y) * columns_ + x];
                if (cell.empty() || !mayHold(cellCorners(x, y, from))) return;
                for (std::size_t i : cell) {
                    if (!accept(points_[i])) continue;
                    const float d = DashedHandler::Dis(points_[i], from);
                    if (!best || d < bestDistance || (d == bestDistance && i < *best)) {
                        best = i;
                        bestDistance = d;
                    }
                }
            });
        }
        return best;
    }

private:
    int cellOf(double offset) const { return static_cast<int>(std::floor(offset / cell_)); }

    std::size_t cellIndex(platform::Vector2 p) const {
        const int x = std::clamp(cellOf(static_cast<double>(p.x) - lo_.x), 0, columns_ - 1);
        const int y = std::clamp(cellOf(static_cast<double>(p.y) - lo_.y), 0, rows_ - 1);
        return static_cast<std::size_t>(y) * columns_ + x;
    }

    // A cell's corners relative to `from`, grown by a little to stay on the safe side of rounding.
    std::array<platform::Vector2, 4> cellCorners(int x, int y, platform::Vector2 from) const {
        const double pad = cell_ * 1e-3;
        const double x0 = lo_.x + x * cell_ - pad - from.x, x1 = lo_.x + (x + 1) * cell_ + pad - from.x;
        const double y0 = lo_.y + y * cell_ - pad - from.y, y1 = lo_.y + (y + 1) * cell_ + pad - from.y;
        const auto v = [](double a, double b) { return platform::Vector2{float(a), float(b)}; };
        return {v(x0, y0), v(x1, y0), v(x1, y1), v(x0, y1)};
    }

    // The cells at Chebyshev distance r from (cx, cy) that lie in the grid.
    template <class Visit>
    void forRing(int cx, int cy, int r, Visit visit) const {
        const int y0 = std::max(0, cy - r), y1 = std::min(rows_ - 1, cy + r);
        const int x0 = std::max(0, cx - r), x1 = std::min(columns_ - 1, cx + r);
        for (int y = y0; y <= y1; ++y) {
            if (y == cy - r || y == cy + r) {
                for (int x = x0; x <= x1; ++x) visit(x, y);
                continue;
            }
            if (cx - r >= 0) visit(cx - r, y);
            if (r > 0 && cx + r < columns_) visit(cx + r, y);
        }
    }

    const std::vector<platform::Vector2>& points_;
    platform::Vector2 lo_, hi_;
    double cell_ = 1.0;
    int columns_ = 1;
    int rows_ = 1;
    std::vector<std::vector<std::size_t>> cells_;
};

float cross(platform::Vector2 a, platform::Vector2 b) { return a.x * b.y - a.y * b.x; }

// Whether a cell can hold a point whose bearing lies in [lo, hi]: false only when every corner lies clearly
// outside one of the cone's two sides (the cone is narrower than a half turn, so that is safe).
bool coneMayHold(const std::array<platform::Vector2, 4>& corners, float lo, float hi) {
    const float loRad = lo / kRadToDeg, hiRad = hi / kRadToDeg;
    const platform::Vector2 loSide{std::cos(loRad), std::sin(loRad)};
    const platform::Vector2 hiSide{std::cos(hiRad), std::sin(hiRad)};
    constexpr float kSlack = 1e-3f;  // about 0.06 degrees, far beyond the rounding of the bearings
    bool outsideLo = true, outsideHi = true;
    for (platform::Vector2 c : corners) {
        const float slack = kSlack * std::sqrt(c.x * c.x + c.y * c.y);
        outsideLo = outsideLo && cross(loSide, c) < -slack;
        outsideHi = outsideHi && cross(c, hiSide) < -slack;
    }
    return !outsideLo && !outsideHi;
}

// The greedy walk: after the first dash the nearest one, then the nearest within 15 degrees of the heading
// of the last step, else the nearest of all.
std::size_t nextIndex(const DashGrid& grid, const std::vector<platform::Vector2>& result) {
    const platform::Vector2 last = result.back();
    const auto any = [](platform::Vector2) { return true; };
    const auto always = [](const std::array<platform::Vector2, 4>&) { return true; };
    if (result.size() >= 2) {
        const float heading = bearing(result[result.size() - 2], last);
        const float hi = DashedHandler::fixDegree(heading + kConeHalfWidth);
        const float lo = DashedHandler::fixDegree(heading - kConeHalfWidth);
        // Near a heading of 180 the wrapped bounds cross and the cone admits nothing.
        if (lo <= hi) {
            const auto inCone = [&](platform::Vector2 p) {
                const float b = bearing(last, p);
                return lo <= b && b <= hi;
            };
            const auto mayHold = [&](const std::array<platform::Vector2, 4>& c) {
                return coneMayHold(c, lo, hi);
            };
            if (auto i = grid.nearest(last, inCone, mayHold)) return *i;
        }
    }
    return *grid.nearest(last, any, always);
}

}  // namespace

std::vector<platform::Vector2> DashedHandler::getDashedPositionFromSprite(platform::SpriteRenderer& sr) {
    return orderDashes(dashCentres(sr));
}

std::vector<platform::Vector2> DashedHandler::dashCentres(platform::SpriteRenderer& sr) {
    platform::GameObject& object = sr.gameObject();
    auto& collider = object.addComponent<platform::PolygonCollider2D>();
    std::vector<platform::Vector2> centres;
    for (int p = 0; p < collider.pathCount(); ++p) {
        const std::vector<platform::Vector2>& path = collider.getPath(p);
        if (path.empty()) continue;  // a collider without a picture keeps one empty path
        centres.push_back(object.transform().transformPoint(pathCenterPoint(path)));
    }
    object.removeComponentImmediate(collider);
    return centres;
}

std::vector<platform::Vector2> DashedHandler::orderDashes(std::vector<platform::Vector2> remaining) {
    std::vector<platform::Vector2> result;
    if (remaining.empty()) return result;
    result.reserve(remaining.size());
    DashGrid grid(remaining);
    std::size_t next = 0;  // the first listed dash starts the walk
    for (;;) {
        result.push_back(remaining[next]);
        grid.remove(next);
        if (result.size() == remaining.size()) return result;
        next = nextIndex(grid, result);
    }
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
