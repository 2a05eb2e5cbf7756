#include "platform/geometry/Triangulation.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/geometry/Predicates.h"

namespace platform {
namespace {

// Uniform grid of ring nodes, so an ear test only looks at nodes near the ear.
class NodeGrid {
public:
    template <class NodePosition>
    void build(const std::vector<int>& nodes, NodePosition position) {
        float minX = std::numeric_limits<float>::max();
        float minY = minX;
        float maxX = std::numeric_limits<float>::lowest();
        float maxY = maxX;
        for (int node : nodes) {
            const Vector2 p = position(node);
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
        if (nodes.empty()) minX = minY = maxX = maxY = 0.0f;
        const double width = std::max(double(maxX) - minX, 1e-9);
        const double height = std::max(double(maxY) - minY, 1e-9);
        const double cellCount = 2.0 * double(nodes.size()) + 1.0;
        double cell = std::sqrt(width * height / cellCount);
        cell = std::max({cell, width / cellCount, height / cellCount});
        minX_ = minX;
        minY_ = minY;
        inverseCell_ = 1.0 / cell;
        // An infinite coordinate makes the span infinite and the inverse cell 0: their product is NaN.
        columns_ = clampedCell(width * inverseCell_, int(cellCount)) + 1;
        rows_ = clampedCell(height * inverseCell_, int(cellCount)) + 1;
        cellStart_.assign(std::size_t(columns_) * rows_ + 1, 0);
        for (int node : nodes) ++cellStart_[cellOf(position(node)) + 1];
        for (std::size_t i = 1; i < cellStart_.size(); ++i) cellStart_[i] += cellStart_[i - 1];
        items_.resize(nodes.size());
        std::vector<int> fill(cellStart_.begin(), cellStart_.end() - 1);
        for (int node : nodes) {
            const Vector2 p = position(node);
            items_[fill[cellOf(p)]++] = {p, node};
        }
    }

    // Calls visit(node, position) for nodes in the box; stops when visit returns false.
    template <class Visit>
    bool forEachNear(Vector2 lo, Vector2 hi, Visit visit) const {
        const int x0 = column(lo.x), x1 = column(hi.x);
        const int y0 = row(lo.y), y1 = row(hi.y);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const int cell = y * columns_ + x;
                for (int i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) {
                    const Item& item = items_[i];
                    if (item.position.x < lo.x || item.position.x > hi.x || item.position.y < lo.y ||
                        item.position.y > hi.y) {
                        continue;
                    }
                    if (!visit(item.node, item.position)) return false;
                }
            }
        }
        return true;
    }

private:
    // Clamped while still a double: a query box may reach far beyond the nodes' own box (one reflex
    // node gives a grid of one tiny cell), and a float to int conversion out of range is undefined.
    static int clampedCell(double cell, int count) {
        if (!(cell > 0.0)) return 0;
        return cell >= double(count - 1) ? count - 1 : int(cell);
    }
    int column(float x) const { return clampedCell((double(x) - minX_) * inverseCell_, columns_); }
    int row(float y) const { return clampedCell((double(y) - minY_) * inverseCell_, rows_); }
    int cellOf(Vector2 p) const { return row(p.y) * columns_ + column(p.x); }

    double minX_ = 0.0;
    double minY_ = 0.0;
    double inverseCell_ = 1.0;
    int columns_ = 1;
    int rows_ = 1;
    struct Item {
        Vector2 position;
        int node;
    };

    std::vector<int> cellStart_;
    std::vector<Item> items_;
};

// Clips ears off one ring (counter-clockwise, holes bridged in) kept as a doubly linked list of
// nodes; bridge nodes duplicate a point, so a node maps to a point index.
class EarClipper {
public:
    explicit EarClipper(std::span<const Vector2> points) : points_(points) {
        const std::size_t n = points.size();
        prev_.resize(n);
        next_.resize(n);
        point_.resize(n);
        for (std::size_t i = 0; i < n; ++i) point_[i] = int(i);
    }

    // Links points [begin, end) into a ring, reversed if needed to get the wanted winding.
    int linkRing(int begin, int end, bool counterClockwise) {
        const bool isCcw = predicates::ringArea(points_.subspan(begin, end - begin)) > 0.0;
        for (int i = begin; i < end; ++i) {
            const int after = i + 1 < end ? i + 1 : begin;
            const int before = i > begin ? i - 1 : end - 1;
            next_[i] = isCcw == counterClockwise ? after : before;
            prev_[i] = isCcw == counterClockwise ? before : after;
        }
        return begin;
    }

    void bridgeHole(int outer, int begin, int end) {
        int hole = begin;
        for (int i = begin; i < end; ++i) {
            if (pos(i).x > pos(hole).x) hole = i;
        }
        const int bridge = findBridge(outer, hole);
        if (bridge < 0) return;
        const int holeCopy = addNode(point_[hole]);
        const int bridgeCopy = addNode(point_[bridge]);
        const int bridgeNext = next_[bridge];
        const int holePrev = prev_[hole];
        link(bridge, hole);
        link(holePrev, holeCopy);
        link(holeCopy, bridgeCopy);
        link(bridgeCopy, bridgeNext);
    }

    void clip(int start, std::vector<int>& triangles) {
        std::vector<int> nodes;
        int node = start;
        do {
            nodes.push_back(node);
            node = next_[node];
        } while (node != start);
        if (nodes.size() < 3) return;
        removed_.assign(prev_.size(), 0);
        grid_.build(blockerCandidates(nodes), [this](int n) { return pos(n); });

        // The scan moves forward, skipping a node after each ear so ears stay small; when it
        // fails, the neighbours of recent ears are retried first, since a thin ribbon only has
        // ears near where clipping already ate into it.
        std::vector<int> retry;
        int remaining = int(nodes.size());
        int ear = start;
        int stop = ear;
        int pass = 0;
        while (remaining > 3) {
            if (tryClip(ear, pass, retry, triangles)) {
                --remaining;
                ear = next_[next_[ear]];
                stop = ear;
                pass = 0;
                continue;
            }
            if (clipRetried(pass, retry, triangles)) {
                --remaining;
                while (removed_[ear]) ear = next_[ear];
                stop = ear;
                pass = 0;
                continue;
            }
            ear = next_[ear];
            if (ear == stop && ++pass > 2) return;  // stuck: the ring crosses itself
        }
        while (removed_[ear]) ear = next_[ear];
        emit(prev_[ear], ear, next_[ear], triangles);
    }

private:
    Vector2 pos(int node) const { return points_[point_[node]]; }

    // An ear holding any node also holds a reflex (or flat) one, and cutting ears only makes
    // corners sharper, so only those nodes can block ears; nodes sharing a point with another
    // (bridges, touching corners) are kept too, for the corner test.
    std::vector<int> blockerCandidates(const std::vector<int>& nodes) const {
        std::vector<char> twin(prev_.size(), 0);
        markTwins(nodes, twin);
        std::vector<int> blockers;
        for (int node : nodes) {
            if (twin[node] || predicates::orient(pos(prev_[node]), pos(node), pos(next_[node])) <= 0.0)
                blockers.push_back(node);
        }
        return blockers;
    }

    // Marks nodes whose point equals another node's, through an open-addressing hash of positions.
    void markTwins(const std::vector<int>& nodes, std::vector<char>& twin) const {
        std::size_t size = 16;
        while (size < 2 * nodes.size()) size *= 2;
        std::vector<int> table(size, -1);
        for (int node : nodes) {
            const Vector2 p = pos(node);
            const float x = p.x + 0.0f, y = p.y + 0.0f;  // -0 and +0 hash alike
            std::uint32_t bx, by;
            std::memcpy(&bx, &x, sizeof bx);
            std::memcpy(&by, &y, sizeof by);
            std::size_t slot = (std::size_t(bx) * 0x9E3779B1u ^ std::size_t(by) * 0x85EBCA77u) & (size - 1);
            while (table[slot] >= 0 && !(pos(table[slot]) == p)) slot = (slot + 1) & (size - 1);
            if (table[slot] < 0) {
                table[slot] = node;
            } else {
                twin[node] = 1;
                twin[table[slot]] = 1;
            }
        }
    }

    // Clips `node` if it is an ear; its neighbours go on the retry list. The removed node keeps
    // its links, so the caller can still step forward from it.
    bool tryClip(int node, int pass, std::vector<int>& retry, std::vector<int>& triangles) {
        const int a = prev_[node];
        const int c = next_[node];
        if (!isEar(a, node, c, pass)) return false;
        emit(a, node, c, triangles);
        removed_[node] = 1;
        next_[a] = c;
        prev_[c] = a;
        // Retry first the neighbour whose ear makes the shorter new diagonal: a ribbon is then cut
        // into a zig-zag strip instead of long fans.
        const bool aFirst = predicates::distanceSquared(pos(prev_[a]), pos(c)) <=
                            predicates::distanceSquared(pos(a), pos(next_[c]));
        retry.push_back(aFirst ? c : a);
        retry.push_back(aFirst ? a : c);
        return true;
    }

    bool clipRetried(int pass, std::vector<int>& retry, std::vector<int>& triangles) {
        while (!retry.empty()) {
            const int node = retry.back();
            retry.pop_back();
            if (!removed_[node] && tryClip(node, pass, retry, triangles)) return true;
        }
        return false;
    }

    int addNode(int point) {
        prev_.push_back(-1);
        next_.push_back(-1);
        point_.push_back(point);
        return int(point_.size()) - 1;
    }

    void link(int a, int b) {
        next_[a] = b;
        prev_[b] = a;
    }

    void emit(int a, int b, int c, std::vector<int>& triangles) const {
        triangles.push_back(point_[a]);
        triangles.push_back(point_[c]);
        triangles.push_back(point_[b]);
    }

    // Pass 0: a strict ear, empty of every other node. Pass 1: a flat or repeated corner, always
    // safe to cut. Pass 2: an ear with no node strictly inside, for rings that touch themselves.
    bool isEar(int a, int b, int c, int pass) const {
        const Vector2 pa = pos(a), pb = pos(b), pc = pos(c);
        const double turn = predicates::orient(pa, pb, pc);
        if (pass == 1) {
            return std::abs(turn) <=
                   1e-7 * std::max(predicates::distanceSquared(pa, pb), predicates::distanceSquared(pb, pc));
        }
        if (turn <= 0.0) return false;
        const Vector2 lo{std::min({pa.x, pb.x, pc.x}), std::min({pa.y, pb.y, pc.y})};
        const Vector2 hi{std::max({pa.x, pb.x, pc.x}), std::max({pa.y, pb.y, pc.y})};
        return grid_.forEachNear(lo, hi, [&](int p, Vector2 pp) {
            if (removed_[p] || p == a || p == b || p == c) return true;
            if (pass == 2) return !strictlyInside(pp, pa, pb, pc);
            if (pp == pa) return !entersCorner(p, pa, pb, pc);
            if (pp == pb) return !entersCorner(p, pb, pc, pa);
            if (pp == pc) return !entersCorner(p, pc, pa, pb);
            return !insideOrOn(pp, pa, pb, pc);
        });
    }

    static bool insideOrOn(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
        return predicates::orient(a, b, p) >= 0.0 && predicates::orient(b, c, p) >= 0.0 &&
               predicates::orient(c, a, p) >= 0.0;
    }

    static bool strictlyInside(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
        return predicates::orient(a, b, p) > 0.0 && predicates::orient(b, c, p) > 0.0 &&
               predicates::orient(c, a, p) > 0.0;
    }

    // A node sitting on an ear corner blocks the ear when one of its edges leaves into the ear.
    bool entersCorner(int node, Vector2 corner, Vector2 first, Vector2 second) const {
        for (int neighbour : {prev_[node], next_[node]}) {
            const Vector2 q = pos(neighbour);
            if (predicates::orient(corner, first, q) > 0.0 && predicates::orient(corner, q, second) > 0.0)
                return true;
        }
        return false;
    }

    // Whether direction corner->q lies inside the ring's interior angle at node.
    bool wedgeContains(int node, Vector2 q) const {
        const Vector2 a = pos(prev_[node]), b = pos(node), c = pos(next_[node]);
        if (predicates::orient(a, b, c) >= 0.0)
            return predicates::orient(b, c, q) >= 0.0 && predicates::orient(a, b, q) >= 0.0;
        return predicates::orient(b, c, q) >= 0.0 || predicates::orient(a, b, q) >= 0.0;
    }

    // Outer node visible from the hole's rightmost node, found by a ray towards +x.
    int findBridge(int outer, int hole) const {
        const Vector2 m = pos(hole);
        double bestX = std::numeric_limits<double>::infinity();
        int edge = -1;
        int u = outer;
        do {
            const int v = next_[u];
            const Vector2 pu = pos(u), pv = pos(v);
            if (pu.y <= m.y && pv.y >= m.y && pu.y != pv.y) {
                const double x = pu.x + (double(m.y) - pu.y) * (double(pv.x) - pu.x) / (double(pv.y) - pu.y);
                if (x >= m.x && x < bestX) {
                    bestX = x;
                    edge = u;
                }
            }
            u = v;
        } while (u != outer);
        if (edge < 0) return -1;

        const int edgeEnd = next_[edge];
        int candidate = pos(edge).x > pos(edgeEnd).x ? edge : edgeEnd;
        if (pos(edge).y == m.y && pos(edge).x == bestX) candidate = edge;
        if (pos(edgeEnd).y == m.y && pos(edgeEnd).x == bestX) candidate = edgeEnd;
        const Vector2 hit{float(bestX), m.y};
        candidate = closestReflexInside(outer, candidate, m, hit);
        return copyFacing(outer, candidate, m);
    }

    // Reflex nodes inside triangle (m, hit, candidate) may hide the candidate; take the one
    // closest in angle to the ray.
    int closestReflexInside(int outer, int candidate, Vector2 m, Vector2 hit) const {
        const Vector2 pc = pos(candidate);
        if (pc == hit) return candidate;
        const double sign = predicates::orient(m, hit, pc) >= 0.0 ? 1.0 : -1.0;
        int best = candidate;
        double bestSlope = std::abs(double(pc.y) - m.y) / std::max(double(pc.x) - m.x, 1e-30);
        double bestDistance = predicates::distanceSquared(m, pc);
        int node = outer;
        do {
            const Vector2 p = pos(node);
            if (node != candidate && p.x >= m.x &&
                predicates::orient(pos(prev_[node]), p, pos(next_[node])) < 0.0 &&
                sign * predicates::orient(m, hit, p) >= 0.0 && sign * predicates::orient(hit, pc, p) >= 0.0 &&
                sign * predicates::orient(pc, m, p) >= 0.0) {
                const double slope = std::abs(double(p.y) - m.y) / std::max(double(p.x) - m.x, 1e-30);
                const double distance = predicates::distanceSquared(m, p);
                if (slope < bestSlope || (slope == bestSlope && distance < bestDistance)) {
                    best = node;
                    bestSlope = slope;
                    bestDistance = distance;
                }
            }
            node = next_[node];
        } while (node != outer);
        return best;
    }

    // Among nodes sharing the candidate's point, the one whose interior angle faces m.
    int copyFacing(int outer, int candidate, Vector2 m) const {
        const Vector2 pc = pos(candidate);
        int node = outer;
        do {
            if (pos(node) == pc && wedgeContains(node, m)) return node;
            node = next_[node];
        } while (node != outer);
        return candidate;
    }

    std::span<const Vector2> points_;
    std::vector<int> prev_;
    std::vector<int> next_;
    std::vector<int> point_;
    std::vector<char> removed_;
    NodeGrid grid_;
};

}  // namespace

std::vector<int> triangulate(std::span<const Vector2> points) { return triangulate(points, {}); }

std::vector<int> triangulate(std::span<const Vector2> points, std::span<const int> holeStarts) {
    assert(std::is_sorted(holeStarts.begin(), holeStarts.end()) && "triangulate: hole starts must ascend");
    std::vector<int> triangles;
    const int outerEnd = holeStarts.empty() ? int(points.size()) : holeStarts.front();
    if (outerEnd < 3) return triangles;
    triangles.reserve(3 * (points.size() + 2 * holeStarts.size()));

    EarClipper clipper(points);
    const int outer = clipper.linkRing(0, outerEnd, true);
    struct Hole {
        int begin;
        int end;
        float maxX;
    };
    std::vector<Hole> holes;
    for (std::size_t h = 0; h < holeStarts.size(); ++h) {
        const int begin = holeStarts[h];
        const int end = h + 1 < holeStarts.size() ? holeStarts[h + 1] : int(points.size());
        if (end - begin < 3) continue;
        float maxX = points[begin].x;
        for (int i = begin; i < end; ++i) maxX = std::max(maxX, points[i].x);
        holes.push_back({begin, end, maxX});
        clipper.linkRing(begin, end, false);
    }
    // Rightmost holes first, so each later ray meets the holes already bridged in.
    std::sort(holes.begin(), holes.end(), [](const Hole& a, const Hole& b) { return a.maxX > b.maxX; });
    for (const Hole& hole : holes) clipper.bridgeHole(outer, hole.begin, hole.end);
    clipper.clip(outer, triangles);
    return triangles;
}

}  // namespace platform
