// Any outline into the convex decomposition: the pieces keep their promises, and where the outline is a
// simple polygon they cover its area. Input: a mode byte (the scale), two bytes the stroke target reads,
// then points as pairs of 16-bit integers on a grid; inputs of the stroke target are read the same way.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "PieceChecks.h"
#include "platform/geometry/ConvexDecomposition.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    // Level polygons reach 100 units, strokes a few units with features down to the weld distance.
    static constexpr double kUnitsPerStep[] = {100.0 / 32768.0, 5.0 / 32768.0, 0.05 / 32768.0};
    const double step = kUnitsPerStep[data[0] % 3];
    std::vector<GridPoint> grid;
    for (std::size_t i = 3; i + 4 <= size && grid.size() < 256; i += 4) {
        const auto x = static_cast<std::int16_t>(data[i] | data[i + 1] << 8);
        const auto y = static_cast<std::int16_t>(data[i + 2] | data[i + 3] << 8);
        grid.push_back({x, y});
    }
    std::vector<platform::Vector2> points;
    for (const GridPoint g : grid)
        points.push_back({static_cast<float>(g.x * step), static_cast<float>(g.y * step)});
    const double covered = fuzzing::checkPieces(platform::decomposeOutline(points));
    if (isSimple(grid)) fuzzing::expectAreaCovered(points, covered);
    return 0;
}
