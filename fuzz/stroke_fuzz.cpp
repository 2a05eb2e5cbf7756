// Any outline into the convex decomposition, and any stroke into the stroke outline point by point: the
// pieces keep their promises at every step, and where the outline is a simple polygon they cover its area.
// Input: a mode byte (what, at which scale), two width bytes for a stroke, then points as pairs of 16-bit
// integers on a grid.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "PieceChecks.h"
#include "platform/geometry/ConvexDecomposition.h"
#include "platform/geometry/StrokeOutline.h"

namespace {

struct GridPoint {
    std::int64_t x, y;
};

std::int64_t orient(GridPoint a, GridPoint b, GridPoint c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool onSegment(GridPoint a, GridPoint b, GridPoint p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

bool segmentsMeet(GridPoint a, GridPoint b, GridPoint c, GridPoint d) {
    const std::int64_t o1 = orient(a, b, c), o2 = orient(a, b, d), o3 = orient(c, d, a), o4 = orient(c, d, b);
    if (((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0))) return true;
    return (o1 == 0 && onSegment(a, b, c)) || (o2 == 0 && onSegment(a, b, d)) ||
           (o3 == 0 && onSegment(c, d, a)) || (o4 == 0 && onSegment(c, d, b));
}

// Exact on the integer grid: no edge meets another except its neighbours at their shared corner.
bool isSimple(const std::vector<GridPoint>& ring) {
    const std::size_t n = ring.size();
    if (n < 3) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const GridPoint a = ring[i], b = ring[(i + 1) % n];
        if (a.x == b.x && a.y == b.y) return false;
        for (std::size_t j = i + 1; j < n; ++j) {
            const bool neighbours = j == i + 1 || (i == 0 && j == n - 1);
            const GridPoint c = ring[j], d = ring[(j + 1) % n];
            if (neighbours) {
                // Neighbours share one corner; they must not fold back onto each other.
                const GridPoint far = j == i + 1 ? d : c;
                const GridPoint shared = j == i + 1 ? b : a;
                const GridPoint other = j == i + 1 ? a : b;
                if (orient(other, shared, far) == 0 && onSegment(other, far, shared) == false) return false;
                continue;
            }
            if (segmentsMeet(a, b, c, d)) return false;
        }
    }
    return true;
}

// The outline's area must be what the pieces cover: welding moves corners and slivers thinner than the
// weld distance go, a band along the outline.
void expectAreaCovered(std::span<const platform::Vector2> outline, double covered) {
    double perimeter = 0.0;
    for (std::size_t i = 0; i < outline.size(); ++i)
        perimeter += platform::Vector2::distance(outline[i], outline[(i + 1) % outline.size()]);
    const double expected = std::fabs(fuzzing::ringArea(outline));
    const double slack = perimeter * platform::kMinPieceVertexDistance * 1.2 + expected * 1e-4 + 1e-6;
    if (std::fabs(covered - expected) > slack)
        fuzzing::broken("a simple polygon's area is covered", covered - expected);
}

double pointToSegment(platform::Vector2 p, platform::Vector2 a, platform::Vector2 b) {
    const double ex = double(b.x) - a.x, ey = double(b.y) - a.y, px = double(p.x) - a.x,
                 py = double(p.y) - a.y;
    const double lengthSquared = ex * ex + ey * ey;
    const double t = lengthSquared > 0.0 ? std::clamp((px * ex + py * ey) / lengthSquared, 0.0, 1.0) : 0.0;
    return std::hypot(px - t * ex, py - t * ey);
}

// A float ring whose edges, all but neighbours, keep well apart: simple beyond any rounding.
bool clearlySimple(std::span<const platform::Vector2> ring) {
    constexpr double kApart = 4.0 * platform::kMinPieceVertexDistance;
    const std::size_t n = ring.size();
    if (n < 3) return false;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;
            const platform::Vector2 a = ring[i], b = ring[(i + 1) % n], c = ring[j], d = ring[(j + 1) % n];
            const double apart = std::min({pointToSegment(a, c, d), pointToSegment(b, c, d),
                                           pointToSegment(c, a, b), pointToSegment(d, a, b)});
            // Crossing edges have a small distance to each other's ends only if short; test crossing too.
            const auto side = [](platform::Vector2 p, platform::Vector2 q, platform::Vector2 r) {
                return (double(q.x) - p.x) * (double(r.y) - p.y) - (double(q.y) - p.y) * (double(r.x) - p.x);
            };
            const bool crossing = side(a, b, c) * side(a, b, d) < 0.0 && side(c, d, a) * side(c, d, b) < 0.0;
            if (crossing || apart < kApart) return false;
        }
    return true;
}

void strokeThrough(const std::vector<platform::Vector2>& points, float widthStart, float widthEnd) {
    platform::StrokeOutline stroke;
    stroke.reset(widthStart, widthEnd);
    for (const platform::Vector2 p : points) {
        stroke.addPoint(p);
        fuzzing::checkPieces(stroke.pieces());
    }
    stroke.finish();
    const double covered = fuzzing::checkPieces(stroke.pieces());
    if (clearlySimple(stroke.outline())) expectAreaCovered(stroke.outline(), covered);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    // Level polygons reach 100 units, strokes a few units with features down to the weld distance.
    static constexpr double kUnitsPerStep[] = {100.0 / 32768.0, 5.0 / 32768.0, 0.05 / 32768.0};
    const double step = kUnitsPerStep[data[0] % 3];
    const bool stroke = data[0] & 0x80;
    // Long scribbles are the monkey test's; here they would cost seconds per input.
    const std::size_t most = stroke ? 32 : 256;
    std::vector<GridPoint> grid;
    for (std::size_t i = 3; i + 4 <= size && grid.size() < most; i += 4) {
        const auto x = static_cast<std::int16_t>(data[i] | data[i + 1] << 8);
        const auto y = static_cast<std::int16_t>(data[i + 2] | data[i + 3] << 8);
        grid.push_back({x, y});
    }
    std::vector<platform::Vector2> points;
    for (const GridPoint g : grid)
        points.push_back({static_cast<float>(g.x * step), static_cast<float>(g.y * step)});
    if (stroke) {
        // Widths a player's pen may have: 0.01 .. 0.5 units at each end.
        strokeThrough(points, 0.01f + data[1] / 255.0f * 0.49f, 0.01f + data[2] / 255.0f * 0.49f);
        return 0;
    }
    const double covered = fuzzing::checkPieces(platform::decomposeOutline(points));
    if (isSimple(grid)) expectAreaCovered(points, covered);
    return 0;
}
