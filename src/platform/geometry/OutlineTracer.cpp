/*
 * Scans the mask row by row and turns each unvisited opaque pixel it meets into one outline. A
 * flood fill first marks the whole island as visited, then a walk along pixel edges collects its
 * corners and a simplification pass thins them. The fill and the walk share the opacity test and
 * must agree that diagonal pixels touch, or one island would be traced twice or cut apart. The
 * scan order matters too, since the walk relies on starting at an island's first pixel.
 */
#include "platform/geometry/OutlineTracer.h"

#include <cassert>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

struct Mask {
    std::span<const std::uint8_t> alpha;
    int width;
    int height;
    std::uint8_t threshold;

    // Pixels outside the picture count as transparent, so callers may probe past the border; the
    // range checks must stay ahead of the index.
    bool opaque(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height && alpha[std::size_t(y) * width + x] >= threshold;
    }
};

// Marks the 8-connected island holding (x, y) as visited.
void markIsland(const Mask& mask, int x, int y, std::vector<std::uint8_t>& visited, std::vector<int>& stack) {
    const int width = mask.width;
    stack.clear();
    stack.push_back(y * width + x);
    visited[std::size_t(y) * width + x] = 1;
    while (!stack.empty()) {
        const int index = stack.back();
        stack.pop_back();
        const int px = index % width, py = index / width;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = px + dx, ny = py + dy;
                if (!mask.opaque(nx, ny)) continue;
                const std::size_t neighbour = std::size_t(ny) * width + nx;
                if (visited[neighbour]) continue;
                // Marked when pushed, not when popped, so a pixel enters the stack at most once.
                visited[neighbour] = 1;
                stack.push_back(int(neighbour));
            }
        }
    }
}

// Walks the outer boundary along pixel edges, island on the left, starting at the bottom-left
// corner of the island's first pixel; diagonal neighbours count as joined. Returns the corners.
std::vector<Vector2> traceBoundary(const Mask& mask, int startX, int startY) {
    static constexpr int kStepX[4] = {1, 0, -1, 0};
    static constexpr int kStepY[4] = {0, 1, 0, -1};
    std::vector<Vector2> corners{{float(startX), float(startY)}};
    int x = startX, y = startY, heading = 0;
    // A pixel has four edges and each is walked at most once, which bounds the loop.
    const long maxSteps = 4L * mask.width * mask.height + 4;
    for (long step = 0; step < maxSteps; ++step) {
        x += kStepX[heading];
        y += kStepY[heading];
        // Left is the heading turned a quarter counter-clockwise. The sums halved below are 0 or
        // -2, so the division is exact: heading 0 at corner (1, 0) tests pixel (1, 0) on the left
        // and (1, -1) on the right.
        const int leftX = -kStepY[heading], leftY = kStepX[heading];
        // Pixel offsets of the cells ahead-left and ahead-right of this corner.
        const bool aheadLeft =
            mask.opaque(x + (kStepX[heading] + leftX - 1) / 2, y + (kStepY[heading] + leftY - 1) / 2);
        const bool aheadRight =
            mask.opaque(x + (kStepX[heading] - leftX - 1) / 2, y + (kStepY[heading] - leftY - 1) / 2);
        // The right side is tested first, which carries the walk across to a pixel that touches
        // only diagonally.
        const int next = aheadRight ? (heading + 3) % 4 : aheadLeft ? heading : (heading + 1) % 4;
        if (x == startX && y == startY && next == 0) break;
        if (next != heading) corners.push_back({float(x), float(y)});
        heading = next;
    }
    return corners;
}

double distanceToLine(Vector2 p, Vector2 a, Vector2 b) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    const double cross = dx * (double(p.y) - a.y) - dy * (double(p.x) - a.x);
    // A ring passes twice through a corner where two pixels meet diagonally, so a and b can
    // coincide; plain point distance then avoids dividing by zero.
    if (length == 0.0) return std::hypot(double(p.x) - a.x, double(p.y) - a.y);
    return std::abs(cross) / length;
}

// Douglas-Peucker on the open chain [first, last], marking the corners to keep.
void markKept(const std::vector<Vector2>& ring, int first, int last, double tolerance,
              std::vector<char>& keep) {
    const int n = int(ring.size());
    std::vector<std::pair<int, int>> spans{{first, last}};
    while (!spans.empty()) {
        const auto [from, to] = spans.back();
        spans.pop_back();
        double worst = -1.0;
        int worstAt = -1;
        // Indices wrap around, so the chain from the far corner back to corner 0 works like the
        // other. Both ends are left out, and a span with nothing between them leaves worstAt at
        // -1.
        for (int k = (from + 1) % n; k != to; k = (k + 1) % n) {
            const double distance = distanceToLine(ring[k], ring[from], ring[to % n]);
            if (distance > worst) {
                worst = distance;
                worstAt = k;
            }
        }
        if (worstAt < 0 || worst <= tolerance) continue;
        keep[worstAt] = 1;
        spans.push_back({from, worstAt});
        spans.push_back({worstAt, to});
    }
}

std::vector<Vector2> simplify(const std::vector<Vector2>& ring, float tolerance) {
    const int n = int(ring.size());
    if (n <= 3 || tolerance <= 0.0f) return ring;
    // A closed ring has no ends, so corner 0 and the corner farthest from it split it into two
    // chains.
    int far = 0;
    double farthest = -1.0;
    for (int k = 1; k < n; ++k) {
        const double distance = std::hypot(double(ring[k].x) - ring[0].x, double(ring[k].y) - ring[0].y);
        if (distance > farthest) {
            farthest = distance;
            far = k;
        }
    }
    std::vector<char> keep(n, 0);
    keep[0] = keep[far] = 1;
    markKept(ring, 0, far, tolerance, keep);
    markKept(ring, far, 0, tolerance, keep);
    std::vector<Vector2> out;
    for (int k = 0; k < n; ++k) {
        if (keep[k]) out.push_back(ring[k]);
    }
    // A large tolerance can leave just the two anchors. A lone pixel's other corners lie about
    // 0.71 from the diagonal: 0.5 keeps all four, while 1 would drop both, so the full ring is
    // returned.
    return out.size() >= 3 ? out : ring;
}

// First column at or after x whose alpha may reach the threshold (skips zero bytes eight at a time).
int skipTransparent(const std::uint8_t* row, int x, int width) {
    while (x + 8 <= width) {
        std::uint64_t word;
        // Copying the bytes allows a read at any alignment.
        std::memcpy(&word, row + x, sizeof word);
        if (word != 0) break;
        x += 8;
    }
    return x;
}

}  // namespace

std::vector<std::vector<Vector2>> traceIslands(std::span<const std::uint8_t> alpha, int width, int height,
                                               std::uint8_t threshold, float tolerance) {
    assert(width >= 0 && height >= 0 && "traceIslands: negative picture size");
    assert(alpha.size() >= std::size_t(width) * std::size_t(height) &&
           "traceIslands: alpha smaller than the picture");
    std::vector<std::vector<Vector2>> islands;
    if (width <= 0 || height <= 0) return islands;
    const Mask mask{alpha, width, height, threshold};
    std::vector<std::uint8_t> visited(std::size_t(width) * height, 0);
    std::vector<int> stack;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = alpha.data() + std::size_t(y) * width;
        for (int x = 0; x < width; ++x) {
            // With threshold 0 even zero bytes are opaque, so none may be skipped. The skip can
            // stop on a transparent pixel or exactly at width, hence both checks below.
            if (threshold > 0) x = skipTransparent(row, x, width);
            if (x >= width) break;
            if (row[x] < threshold || visited[std::size_t(y) * width + x]) continue;
            markIsland(mask, x, y, visited, stack);
            // Nothing opaque touches this pixel from the left or below, so its bottom edge is on
            // the outer boundary.
            islands.push_back(simplify(traceBoundary(mask, x, y), tolerance));
        }
    }
    return islands;
}

}  // namespace platform
