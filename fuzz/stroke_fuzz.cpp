// Any stroke into the stroke outline point by point: the pieces keep their promises at every step, and
// where the finished outline is clearly a simple polygon they cover its area. Input: a mode byte (the
// scale), two width bytes, then points as pairs of 16-bit integers on a grid, as the outline target reads.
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
    if (clearlySimple(stroke.outline())) fuzzing::expectAreaCovered(stroke.outline(), covered);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    static constexpr double kUnitsPerStep[] = {100.0 / 32768.0, 5.0 / 32768.0, 0.05 / 32768.0};
    const double step = kUnitsPerStep[data[0] % 3];
    // Long scribbles are the monkey test's and the benchmarks'; here they would slow the search down.
    std::vector<platform::Vector2> points;
    for (std::size_t i = 3; i + 4 <= size && points.size() < 32; i += 4) {
        const auto x = static_cast<std::int16_t>(data[i] | data[i + 1] << 8);
        const auto y = static_cast<std::int16_t>(data[i + 2] | data[i + 3] << 8);
        points.push_back({static_cast<float>(x * step), static_cast<float>(y * step)});
    }
    // Widths a player's pen may have: 0.01 .. 0.5 units at each end.
    strokeThrough(points, 0.01f + data[1] / 255.0f * 0.49f, 0.01f + data[2] / 255.0f * 0.49f);
    return 0;
}
