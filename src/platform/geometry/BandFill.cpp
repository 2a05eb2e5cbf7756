/*
 * Turns rings into quads by sweeping horizontal bands from the lowest y up. The layout is chosen
 * first, then each edge is filed under the first band whose middle line it crosses. In each band
 * the active edges, sorted by x, add up to a winding number, and its non-zero spans start or
 * extend runs. A last pass turns the finished runs into quads.
 */
#include "platform/geometry/BandFill.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {

// Lower end first; `dir` keeps the way the ring ran.
struct Edge {
    Vector2 lo;
    Vector2 hi;
    int dir;
    int firstBand;
    int lastBand;
};

struct Crossing {
    double x;
    int dir;
    int edge;
};

// Bands firstBand .. lastBand, each filled between the same two edges.
struct Run {
    int left;
    int right;
    int firstBand;
    int lastBand;
};

// Kept within the edge's own span, so an edge that ends inside a band is not extended past its end.
double xAt(const Edge& e, double y) {
    // The divisor is never zero: fillBands drops edges whose ends share a y.
    const double t = std::clamp((y - e.lo.y) / (double(e.hi.y) - e.lo.y), 0.0, 1.0);
    return e.lo.x + t * (double(e.hi.x) - e.lo.x);
}

// A count of 0 marks rings with no height, for which fillBands returns no quads.
struct Bands {
    float loY = 0.0f;
    double height = 0.0;
    int count = 0;
};

Bands bandsFor(std::span<const std::vector<Vector2>> rings) {
    float loY = std::numeric_limits<float>::max(), hiY = std::numeric_limits<float>::lowest();
    double rise = 0.0;  // of all edges together
    for (const auto& ring : rings) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            loY = std::min(loY, ring[i].y);
            hiY = std::max(hiY, ring[i].y);
            rise += std::abs(double(ring[(i + 1) % ring.size()].y) - ring[i].y);
        }
    }
    const double height = double(hiY) - loY;
    // With no points at all the limits stay swapped, so the height is negative and ends here too.
    if (!(height > 0.0)) return {};
    double count = std::clamp(std::ceil(height / kFinestBand), 1.0, double(kMaxBands));
    // An edge crosses about rise / height * count middle lines.
    const double crossings = rise / height * count;
    // A box 10 tall gets 512 bands; if its edges rise 2000 in all, that means 2000 / 10 * 512 =
    // 102400 crossings, so the count drops to 512 * 50000 / 102400 = 250.
    if (crossings > kMostBandCrossings)
        count = std::max(1.0, std::floor(count * kMostBandCrossings / crossings));
    return {loY, height / count, int(count)};
}

// The first band whose middle line is at or above `position`, counted in bands from the lowest
// middle line. Limited before the cast, as converting an out-of-range double to int is undefined.
int bandOf(double position, int bands) {
    if (!(position > 0.0)) return 0;
    return position >= double(bands) ? bands : int(std::ceil(position));
}

}  // namespace

float bandHeight(std::span<const std::vector<Vector2>> rings) { return float(bandsFor(rings).height); }

std::vector<std::vector<Vector2>> fillBands(std::span<const std::vector<Vector2>> rings) {
    const Bands layout = bandsFor(rings);
    if (layout.count == 0) return {};
    const float loY = layout.loY;
    const double band = layout.height;
    const int bands = layout.count;

    // Band j's middle line lies at loY + (j + 0.5) * band; an edge takes the lines with lo.y <= y < hi.y.
    std::vector<Edge> edges;
    for (const auto& ring : rings) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            Vector2 a = ring[i], b = ring[(i + 1) % ring.size()];
            if (a.y == b.y) continue;
            const int dir = b.y > a.y ? 1 : -1;
            if (dir < 0) std::swap(a, b);
            const int first = bandOf((double(a.y) - loY) / band - 0.5, bands);
            const int last = bandOf((double(b.y) - loY) / band - 0.5, bands) - 1;
            if (first <= last) edges.push_back({a, b, dir, first, last});
        }
    }
    // Counting sort by first band: band j's new edges end up in byStart from startsAt[j] up to
    // startsAt[j + 1].
    std::vector<int> startsAt(std::size_t(bands) + 1, 0);
    for (const Edge& e : edges) ++startsAt[std::size_t(e.firstBand) + 1];
    for (std::size_t j = 1; j < startsAt.size(); ++j) startsAt[j] += startsAt[j - 1];
    std::vector<int> byStart(edges.size());
    std::vector<int> fill(startsAt.begin(), startsAt.end() - 1);
    for (int e = 0; e < int(edges.size()); ++e)
        byStart[std::size_t(fill[std::size_t(edges[e].firstBand)]++)] = e;

    std::vector<Run> runs;
    std::vector<int> runByLeft(edges.size(), -1);  // the run an edge bounds on its right
    std::vector<int> active;
    std::vector<Crossing> crossings;
    for (int j = 0; j < bands; ++j) {
        active.erase(
            std::remove_if(active.begin(), active.end(), [&](int e) { return edges[e].lastBand < j; }),
            active.end());
        for (int k = startsAt[std::size_t(j)]; k < startsAt[std::size_t(j) + 1]; ++k)
            active.push_back(byStart[k]);
        const double middle = loY + (j + 0.5) * band;
        crossings.clear();
        for (int e : active) crossings.push_back({xAt(edges[e], middle), edges[e].dir, e});
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        int winding = 0, left = -1;
        for (const Crossing& c : crossings) {
            const int before = winding;
            winding += c.dir;
            // A span opens as the winding leaves zero and closes only on its return: directions 1,
            // 1, -1, -1 give 1, 2, 1, 0, one span from the first edge to the fourth.
            if (before == 0) left = c.edge;
            if (winding != 0 || before == 0) continue;
            const int run = runByLeft[std::size_t(left)];
            // The run must also have reached the band just below; otherwise the quad would cover
            // bands where these two edges did not bound the region.
            if (run >= 0 && runs[run].right == c.edge && runs[run].lastBand == j - 1) {
                runs[run].lastBand = j;
            } else {
                runByLeft[std::size_t(left)] = int(runs.size());
                runs.push_back({left, c.edge, j, j});
            }
        }
    }

    std::vector<std::vector<Vector2>> quads;
    quads.reserve(runs.size());
    for (const Run& run : runs) {
        const double y0 = loY + run.firstBand * band, y1 = loY + (run.lastBand + 1) * band;
        double l0 = xAt(edges[run.left], y0), r0 = xAt(edges[run.right], y0);
        double l1 = xAt(edges[run.left], y1), r1 = xAt(edges[run.right], y1);
        // Two edges that cross inside the run's end band meet there.
        if (l0 > r0) l0 = r0 = 0.5 * (l0 + r0);
        if (l1 > r1) l1 = r1 = 0.5 * (l1 + r1);
        quads.push_back(
            {{float(l0), float(y0)}, {float(r0), float(y0)}, {float(r1), float(y1)}, {float(l1), float(y1)}});
    }
    return quads;
}

}  // namespace platform
