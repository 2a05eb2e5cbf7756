#include "platform/geometry/ConvexDecomposition.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <polyclipping/clipper.hpp>
#include <utility>

#include "platform/geometry/BandFill.h"
#include "platform/geometry/Predicates.h"
#include "platform/geometry/Triangulation.h"

namespace platform {
namespace {

// A little above the limit, so float noise in the caller never lands a pair under it.
constexpr float kWeldDistance = kMinPieceVertexDistance * 1.1f;
// Sine of the smallest corner angle a piece keeps; flatter corners are dropped.
constexpr double kFlatCorner = 1e-4;
constexpr double kClipperScale = 1e5;
constexpr double kSimplifyTolerance = 0.002;
constexpr std::size_t kMaxSkipped = 8;

using Pieces = std::vector<std::vector<Vector2>>;

// Flat when the corner's sine is below kFlatCorner; reflex corners count as flat too.
bool isFlatCorner(Vector2 a, Vector2 b, Vector2 c) {
    const double turn = predicates::orient(a, b, c);
    return turn <=
           kFlatCorner * std::sqrt(predicates::distanceSquared(a, b) * predicates::distanceSquared(b, c));
}

// Drops points closer than the weld distance to the previous kept point (and the last to the first).
std::vector<Vector2> weldRing(std::span<const Vector2> ring) {
    std::vector<Vector2> out;
    out.reserve(ring.size());
    const double weld = double(kWeldDistance) * kWeldDistance;
    for (Vector2 p : ring) {
        if (out.empty() || predicates::distanceSquared(out.back(), p) >= weld) out.push_back(p);
    }
    while (out.size() > 1 && predicates::distanceSquared(out.back(), out.front()) < weld) out.pop_back();
    return out;
}

// Drops vertices that lie within kSimplifyTolerance of the chord across them, a few at a time:
// a smooth stroke outline then shrinks several times over, far below what the physics can tell.
std::vector<Vector2> simplifyRing(const std::vector<Vector2>& ring) {
    const std::size_t n = ring.size();
    if (n <= 4) return ring;
    std::vector<Vector2> out;
    out.reserve(n);
    std::size_t anchor = 0;
    out.push_back(ring[0]);
    while (anchor < n) {
        std::size_t reach = anchor + 1;
        while (reach + 1 <= n && reach + 1 - anchor <= kMaxSkipped + 1) {
            const std::size_t candidate = reach + 1;
            const Vector2 a = ring[anchor], b = ring[candidate % n];
            const double length = predicates::distanceSquared(a, b);
            bool close = length > 0.0;
            for (std::size_t k = anchor + 1; k < candidate && close; ++k) {
                const Vector2 p = ring[k];
                const double offset = predicates::orient(a, b, p);
                const double along =
                    (double(p.x) - a.x) * (double(b.x) - a.x) + (double(p.y) - a.y) * (double(b.y) - a.y);
                close = offset * offset <= kSimplifyTolerance * kSimplifyTolerance * length && along >= 0.0 &&
                        along <= length;
            }
            if (!close) break;
            reach = candidate;
        }
        if (reach < n) out.push_back(ring[reach]);
        anchor = reach;
    }
    return out.size() >= 3 ? out : ring;
}

// ---------------------------------------------------------------------------------------------
// Self-crossings of a ring, found through a uniform grid of its segments.

// Clamped while still a double: a float to int conversion out of range is undefined.
int cellIndex(double cell, int count) {
    if (!(cell > 0.0)) return 0;
    return cell >= double(count - 1) ? count - 1 : int(cell);
}

bool onSegment(Vector2 a, Vector2 b, Vector2 p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// Closed segments meet (cross, touch or overlap).
bool segmentsMeet(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const double d1 = predicates::orient(c, d, a), d2 = predicates::orient(c, d, b);
    const double d3 = predicates::orient(a, b, c), d4 = predicates::orient(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    return (d1 == 0 && onSegment(c, d, a)) || (d2 == 0 && onSegment(c, d, b)) ||
           (d3 == 0 && onSegment(a, b, c)) || (d4 == 0 && onSegment(a, b, d));
}

// Segments a->b and b->c fold back over each other.
bool foldsBack(Vector2 a, Vector2 b, Vector2 c) {
    return predicates::orient(a, b, c) == 0.0 &&
           (double(b.x) - a.x) * (double(c.x) - b.x) + (double(b.y) - a.y) * (double(c.y) - b.y) < 0.0;
}

struct Box {
    Vector2 lo;
    Vector2 hi;
};

Box boxOf(Vector2 a, Vector2 b) {
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

bool overlaps(const Box& a, const Box& b) {
    return a.lo.x <= b.hi.x && b.lo.x <= a.hi.x && a.lo.y <= b.hi.y && b.lo.y <= a.hi.y;
}

class SegmentGrid {
public:
    // Left unbuilt (crowded()) when its segments' boxes would cover more than `mostEntries` cells in all:
    // long segments across the whole ring cover most cells each.
    SegmentGrid(std::span<const Vector2> ring, std::size_t mostEntries) : ring_(ring) {
        const int n = int(ring.size());
        boxes_.resize(n);
        Box all{ring[0], ring[0]};
        for (int i = 0; i < n; ++i) {
            boxes_[i] = boxOf(ring[i], ring[(i + 1) % n]);
            all.lo = {std::min(all.lo.x, ring[i].x), std::min(all.lo.y, ring[i].y)};
            all.hi = {std::max(all.hi.x, ring[i].x), std::max(all.hi.y, ring[i].y)};
        }
        const double width = std::max(double(all.hi.x) - all.lo.x, 1e-9);
        const double height = std::max(double(all.hi.y) - all.lo.y, 1e-9);
        const double cellCount = 2.0 * n + 1.0;
        const double cell =
            std::max({std::sqrt(width * height / cellCount), width / cellCount, height / cellCount});
        origin_ = all.lo;
        inverseCell_ = 1.0 / cell;
        columns_ = std::clamp(int(width * inverseCell_) + 1, 1, int(cellCount));
        rows_ = std::clamp(int(height * inverseCell_) + 1, 1, int(cellCount));
        std::size_t entries = 0;
        for (const Box& box : boxes_)
            entries += std::size_t(column(box.hi.x) - column(box.lo.x) + 1) *
                       std::size_t(row(box.hi.y) - row(box.lo.y) + 1);
        crowded_ = entries > mostEntries;
        if (crowded_) return;
        cellStart_.assign(std::size_t(columns_) * rows_ + 1, 0);
        forEachSegmentCell([&](int, int cell) { ++cellStart_[cell + 1]; });
        for (std::size_t i = 1; i < cellStart_.size(); ++i) cellStart_[i] += cellStart_[i - 1];
        items_.resize(cellStart_.back());
        std::vector<int> fill(cellStart_.begin(), cellStart_.end() - 1);
        forEachSegmentCell([&](int segment, int cell) { items_[fill[cell]++] = segment; });
    }

    bool crowded() const { return crowded_; }
    Vector2 start(int segment) const { return ring_[segment]; }
    Vector2 end(int segment) const { return ring_[(segment + 1) % ring_.size()]; }

    // Every pair of segments (i < j) that meet, each reported once; stops after `limit` of them.
    std::vector<std::pair<int, int>> crossings(
        std::size_t limit = std::numeric_limits<std::size_t>::max()) const {
        std::vector<std::pair<int, int>> found;
        const int n = int(ring_.size());
        for (int cell = 0; cell + 1 < int(cellStart_.size()); ++cell) {
            for (int p = cellStart_[cell]; p < cellStart_[cell + 1]; ++p) {
                for (int q = p + 1; q < cellStart_[cell + 1]; ++q) {
                    const int i = std::min(items_[p], items_[q]);
                    const int j = std::max(items_[p], items_[q]);
                    if (!overlaps(boxes_[i], boxes_[j]) || !ownsPair(cell, i, j)) continue;
                    if (!meet(i, j, n)) continue;
                    if (found.size() == limit) return found;
                    found.emplace_back(i, j);
                }
            }
        }
        return found;
    }

    // Calls visit(segment) for each segment whose box overlaps `box` (possibly more than once).
    template <class Visit>
    void forEachNear(const Box& box, Visit visit) const {
        for (int y = row(box.lo.y); y <= row(box.hi.y); ++y) {
            for (int x = column(box.lo.x); x <= column(box.hi.x); ++x) {
                const int cell = y * columns_ + x;
                for (int i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) {
                    if (overlaps(boxes_[items_[i]], box)) visit(items_[i]);
                }
            }
        }
    }

private:
    bool meet(int i, int j, int n) const {
        if (j == i + 1) return foldsBack(start(i), start(j), end(j));
        if (i == 0 && j == n - 1) return foldsBack(start(j), start(i), end(i));
        return segmentsMeet(start(i), end(i), start(j), end(j));
    }

    // A pair is tested in the cell holding the low corner of the two boxes' overlap.
    bool ownsPair(int cell, int i, int j) const {
        const float x = std::max(boxes_[i].lo.x, boxes_[j].lo.x);
        const float y = std::max(boxes_[i].lo.y, boxes_[j].lo.y);
        return row(y) * columns_ + column(x) == cell;
    }

    template <class Visit>
    void forEachSegmentCell(Visit visit) const {
        for (int s = 0; s < int(boxes_.size()); ++s) {
            for (int y = row(boxes_[s].lo.y); y <= row(boxes_[s].hi.y); ++y) {
                for (int x = column(boxes_[s].lo.x); x <= column(boxes_[s].hi.x); ++x)
                    visit(s, y * columns_ + x);
            }
        }
    }

    int column(float x) const { return cellIndex((double(x) - origin_.x) * inverseCell_, columns_); }
    int row(float y) const { return cellIndex((double(y) - origin_.y) * inverseCell_, rows_); }

    std::span<const Vector2> ring_;
    std::vector<Box> boxes_;
    Vector2 origin_;
    double inverseCell_ = 1.0;
    int columns_ = 1;
    int rows_ = 1;
    bool crowded_ = false;
    std::vector<int> cellStart_;
    std::vector<int> items_;
};

// ---------------------------------------------------------------------------------------------
// Merging triangles into convex pieces (Hertel-Mehlhorn, capped at the piece vertex limit).

// A merge may drop a slightly reflex corner when no dropped corner ends up farther than this
// outside the merged piece: the overfill is invisible, and a curved ribbon then needs far fewer
// pieces than one per inner edge.
constexpr double kMergeSlack = 0.002;
constexpr int kMaxDropped = 12;

struct Piece {
    std::array<int, kMaxPieceVertices> vertex{};
    int count = 0;
    std::array<int, kMaxDropped> dropped{};  // reflex corners given up by earlier merges
    int droppedCount = 0;
};

class PieceMerger {
public:
    PieceMerger(std::span<const Vector2> points, const std::vector<int>& clockwiseTriangles)
        : points_(points) {
        const int triangleCount = int(clockwiseTriangles.size() / 3);
        pieces_.reserve(triangleCount);
        for (int t = 0; t < triangleCount; ++t) {
            const int a = clockwiseTriangles[3 * t], b = clockwiseTriangles[3 * t + 2],
                      c = clockwiseTriangles[3 * t + 1];
            if (predicates::orient(points[a], points[b], points[c]) <= 0.0) continue;  // flat or inverted
            Piece piece;
            piece.vertex[0] = a;
            piece.vertex[1] = b;
            piece.vertex[2] = c;
            piece.count = 3;
            pieces_.push_back(piece);
        }
        parent_.resize(pieces_.size());
        for (std::size_t i = 0; i < parent_.size(); ++i) parent_[i] = int(i);
    }

    void mergeAll() {
        // Outgoing directed edges per vertex: (target, triangle).
        std::vector<int> start(points_.size() + 1, 0);
        for (const Piece& piece : pieces_) {
            for (int k = 0; k < 3; ++k) ++start[piece.vertex[k] + 1];
        }
        for (std::size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
        std::vector<std::pair<int, int>> outgoing(start.back());
        std::vector<int> fill(start.begin(), start.end() - 1);
        const int triangleCount = int(pieces_.size());
        std::vector<std::array<int, 3>> triangles(triangleCount);
        for (int t = 0; t < triangleCount; ++t) {
            triangles[t] = {pieces_[t].vertex[0], pieces_[t].vertex[1], pieces_[t].vertex[2]};
            for (int k = 0; k < 3; ++k) outgoing[fill[triangles[t][k]]++] = {triangles[t][(k + 1) % 3], t};
        }
        for (int t = 0; t < triangleCount; ++t) {
            for (int k = 0; k < 3; ++k) {
                const int u = triangles[t][k], v = triangles[t][(k + 1) % 3];
                for (int e = start[v]; e < start[v + 1]; ++e) {
                    if (outgoing[e].first == u && outgoing[e].second > t)
                        tryMerge(t, outgoing[e].second, u, v);
                }
            }
        }
    }

    template <class Emit>
    void forEachPiece(Emit emit) const {
        for (std::size_t i = 0; i < pieces_.size(); ++i) {
            if (parent_[i] == int(i)) emit(pieces_[i]);
        }
    }

private:
    using Loop = std::array<int, 2 * kMaxPieceVertices>;

    int root(int i) {
        while (parent_[i] != i) i = parent_[i] = parent_[parent_[i]];
        return i;
    }

    static int find(const Piece& piece, int from, int to) {
        for (int k = 0; k < piece.count; ++k) {
            if (piece.vertex[k] == from && piece.vertex[(k + 1) % piece.count] == to) return k;
        }
        return -1;
    }

    // Joins the pieces across edge u->v (of the first) if the result is convex and small enough.
    void tryMerge(int first, int second, int u, int v) {
        const int a = root(first), b = root(second);
        if (a == b) return;
        const Piece& pa = pieces_[a];
        const Piece& pb = pieces_[b];
        const int i = find(pa, u, v), j = find(pb, v, u);
        if (i < 0 || j < 0) return;
        Loop loop{};
        int count = 0;
        for (int k = 0; k < pa.count; ++k) loop[count++] = pa.vertex[(i + 1 + k) % pa.count];  // v .. u
        for (int k = 2; k < pb.count; ++k)
            loop[count++] = pb.vertex[(j + k) % pb.count];  // after u .. before v
        if (pa.droppedCount + pb.droppedCount > kMaxDropped) return;
        Piece merged;
        for (const Piece* piece : {&pa, &pb}) {
            for (int k = 0; k < piece->droppedCount; ++k)
                merged.dropped[merged.droppedCount++] = piece->dropped[k];
        }
        if (!makeConvex(loop, count, 0, pa.count - 1, merged)) return;
        if (count > kMaxPieceVertices) return;
        for (int k = 0; k < count; ++k) merged.vertex[k] = loop[k];
        merged.count = count;
        if (!droppedStayClose(merged)) return;
        pieces_[a] = merged;
        parent_[b] = a;
    }

    // Drops flat corners and slightly reflex ones (remembered in `piece`), starting from the two
    // joint corners; false if a corner is clearly reflex.
    bool makeConvex(Loop& loop, int& count, int jointA, int jointB, Piece& piece) const {
        std::array<int, 2 * kMaxPieceVertices> before{}, after{};
        std::array<char, 2 * kMaxPieceVertices> alive{};
        for (int k = 0; k < count; ++k) {
            before[k] = (k + count - 1) % count;
            after[k] = (k + 1) % count;
            alive[k] = 1;
        }
        std::array<int, 4 * kMaxPieceVertices> pending{};
        int pendingCount = 0;
        pending[pendingCount++] = jointA;
        pending[pendingCount++] = jointB;
        int remaining = count;
        while (pendingCount > 0 && remaining >= 3) {
            const int k = pending[--pendingCount];
            if (!alive[k]) continue;
            const Vector2 a = points_[loop[before[k]]], b = points_[loop[k]], c = points_[loop[after[k]]];
            const double turn = predicates::orient(a, b, c);
            const double flat = kFlatCorner * kFlatCorner * predicates::distanceSquared(a, b) *
                                predicates::distanceSquared(b, c);
            if (turn > 0.0 && turn * turn > flat) continue;
            if (turn < 0.0 && turn * turn > flat) {
                if (turn * turn > kMergeSlack * kMergeSlack * predicates::distanceSquared(a, c)) return false;
                if (piece.droppedCount == kMaxDropped) return false;
                piece.dropped[piece.droppedCount++] = loop[k];
            }
            alive[k] = 0;
            --remaining;
            after[before[k]] = after[k];
            before[after[k]] = before[k];
            if (pendingCount + 2 > int(pending.size())) return false;
            pending[pendingCount++] = before[k];
            pending[pendingCount++] = after[k];
        }
        if (remaining < 3) return false;
        int kept = 0;
        for (int k = 0; k < count; ++k) {
            if (alive[k]) loop[kept++] = loop[k];
        }
        count = kept;
        return true;
    }

    bool droppedStayClose(const Piece& piece) const {
        for (int d = 0; d < piece.droppedCount; ++d) {
            const Vector2 p = points_[piece.dropped[d]];
            for (int k = 0; k < piece.count; ++k) {
                const Vector2 a = points_[piece.vertex[k]];
                const Vector2 b = points_[piece.vertex[(k + 1) % piece.count]];
                const double outside = -predicates::orient(a, b, p);
                if (outside > 0.0 &&
                    outside * outside > kMergeSlack * kMergeSlack * predicates::distanceSquared(a, b))
                    return false;
            }
        }
        return true;
    }

    std::span<const Vector2> points_;
    std::vector<Piece> pieces_;
    std::vector<int> parent_;
};

// Of a convex ring: the smallest, over its edges, of the largest distance of a vertex from that edge.
double thickness(const std::vector<Vector2>& piece) {
    double thinnest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < piece.size(); ++i) {
        const Vector2 a = piece[i], b = piece[(i + 1) % piece.size()];
        double farthest = 0.0;
        for (Vector2 p : piece) farthest = std::max(farthest, predicates::orient(a, b, p));
        thinnest = std::min(thinnest, farthest / std::sqrt(predicates::distanceSquared(a, b)));
    }
    return thinnest;
}

// Welds close vertices and drops flat corners until the piece meets the physics limits.
std::optional<std::vector<Vector2>> cleanPiece(std::vector<Vector2> piece) {
    const double weld = double(kWeldDistance) * kWeldDistance;
    bool changed = true;
    while (changed && piece.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < piece.size() && !changed; ++i) {
            for (std::size_t j = i + 1; j < piece.size() && !changed; ++j) {
                if (predicates::distanceSquared(piece[i], piece[j]) < weld) {
                    piece.erase(piece.begin() + long(j));
                    changed = true;
                }
            }
        }
        for (std::size_t i = 0; i < piece.size() && !changed && piece.size() >= 3; ++i) {
            const std::size_t n = piece.size();
            if (isFlatCorner(piece[(i + n - 1) % n], piece[i], piece[(i + 1) % n])) {
                piece.erase(piece.begin() + long(i));
                changed = true;
            }
        }
    }
    if (piece.size() < 3 || piece.size() > std::size_t(kMaxPieceVertices)) return std::nullopt;
    if (predicates::ringArea(piece) < kMinPieceArea) return std::nullopt;
    if (thickness(piece) < kMinPieceVertexDistance) return std::nullopt;
    return piece;
}

// ---------------------------------------------------------------------------------------------
// Filling polygons, and the non-zero fill of crossing rings through Clipper.

// Cuts a region in two when its triangulation failed; each cut makes touching rings rarer.
constexpr int kMaxCuts = 6;
// A region with more holes is cut in two first: bridging many holes into one ring makes the ear
// clipping slow, and a cut shares them out.
constexpr std::size_t kMaxHoles = 8;
// Ring vertices that the cuts of one decomposition may clip, all cuts together. Knots that need more
// have so many touching rings that the cuts would go on failing; bands fill them at a bounded cost.
constexpr std::size_t kMaxCutVertices = 4608;
// Above either, the exact fill is not tried: the clipping library's work grows with the crossings, and
// the ear clipping's with the points.
constexpr std::size_t kMaxExactCrossings = 1024;
constexpr std::size_t kMaxExactPoints = 2048;
// Cells the crossing search may list segments in; outlines of long segments all over their box need
// more, and so many crossings that the exact fill is out of reach anyway.
constexpr std::size_t kMostGridEntries = 65536;

// The pieces made so far, and whether the exact fill gave up (a region that still failed its
// triangulation after the last cut, or cuts beyond kMaxCutVertices): the caller then fills by bands.
struct Fill {
    Pieces pieces;
    std::size_t cutVertices = 0;
    bool givenUp = false;
};

void appendPieces(std::span<const Vector2> points, std::span<const int> holeStarts, Fill& out, int cuts = 0,
                  const ClipperLib::Paths* clipped = nullptr);
void appendCutPieces(const ClipperLib::Paths& rings, Fill& out, int cuts);

ClipperLib::Path clipperPath(std::span<const Vector2> ring) {
    ClipperLib::Path path(ring.size());
    for (std::size_t i = 0; i < ring.size(); ++i) {
        path[i] = {ClipperLib::cInt(std::llround(double(ring[i].x) * kClipperScale)),
                   ClipperLib::cInt(std::llround(double(ring[i].y) * kClipperScale))};
    }
    return path;
}

// Rings as clipped are only welded: simplifying could move an edge onto a neighbouring ring.
void appendRing(const ClipperLib::Path& path, std::vector<Vector2>& points) {
    std::vector<Vector2> ring(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        ring[i] = {float(double(path[i].X) / kClipperScale), float(double(path[i].Y) / kClipperScale)};
    }
    const std::vector<Vector2> welded = weldRing(ring);
    if (welded.size() >= 3) points.insert(points.end(), welded.begin(), welded.end());
}

struct Bounds {
    ClipperLib::IntRect box;
    double area;
};

Bounds boundsOf(const ClipperLib::Path& ring) {
    ClipperLib::IntRect box{ring[0].X, ring[0].Y, ring[0].X, ring[0].Y};
    for (const ClipperLib::IntPoint& p : ring) {
        box.left = std::min(box.left, p.X);
        box.right = std::max(box.right, p.X);
        box.top = std::min(box.top, p.Y);
        box.bottom = std::max(box.bottom, p.Y);
    }
    return {box, ClipperLib::Area(ring)};
}

bool boxInside(const ClipperLib::IntRect& inner, const ClipperLib::IntRect& outer) {
    return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
           inner.bottom <= outer.bottom;
}

// Whether ring `inner` lies inside ring `outer` (the two never cross and its box is inside), judged at
// its first vertex or edge midpoint off that ring. A ring that touches the other all around lies inside.
bool ringInside(const ClipperLib::Path& inner, const ClipperLib::Path& outer) {
    for (const ClipperLib::IntPoint& p : inner) {
        const int inside = ClipperLib::PointInPolygon(p, outer);
        if (inside >= 0) return inside == 1;
    }
    for (std::size_t i = 0; i < inner.size(); ++i) {
        const ClipperLib::IntPoint& a = inner[i];
        const ClipperLib::IntPoint& b = inner[(i + 1) % inner.size()];
        const int inside = ClipperLib::PointInPolygon({(a.X + b.X) / 2, (a.Y + b.Y) / 2}, outer);
        if (inside >= 0) return inside == 1;
    }
    return true;
}

// Fills the rings the library returned, which never cross: the region is what lies inside an odd
// number of them. Their nesting is worked out here, from containment alone: the library's own (its
// PolyTree, and with it the rings' orientation) is not always right.
void appendRings(const ClipperLib::Paths& rings, Fill& out, int cuts) {
    std::vector<Bounds> bounds;
    std::vector<std::size_t> bySize;
    for (std::size_t r = 0; r < rings.size(); ++r) {
        bounds.push_back(rings[r].size() < 3 ? Bounds{} : boundsOf(rings[r]));
        bounds.back().area = std::abs(bounds.back().area);
        if (bounds.back().area > 0.0) bySize.push_back(r);
    }
    // Largest first, so every ring's parent (the smallest ring around it) already has its depth.
    std::sort(bySize.begin(), bySize.end(),
              [&](std::size_t a, std::size_t b) { return bounds[a].area > bounds[b].area; });
    std::vector<int> depth(rings.size(), 0);
    std::vector<std::vector<std::size_t>> holesOf(rings.size());
    for (std::size_t k = 0; k < bySize.size(); ++k) {
        const std::size_t r = bySize[k];
        for (std::size_t c = k; c-- > 0;) {
            const std::size_t around = bySize[c];
            if (!boxInside(bounds[r].box, bounds[around].box) || !ringInside(rings[r], rings[around]))
                continue;
            depth[r] = depth[around] + 1;
            if (depth[r] % 2 == 1) holesOf[around].push_back(r);
            break;
        }
    }
    for (std::size_t r : bySize) {
        if (out.givenUp) return;
        if (depth[r] % 2 == 1) continue;
        std::vector<Vector2> points;
        std::vector<int> holeStarts;
        appendRing(rings[r], points);
        if (points.size() < 3) continue;
        ClipperLib::Paths clipped{rings[r]};
        if (holesOf[r].size() > kMaxHoles && cuts < kMaxCuts) {
            for (std::size_t h : holesOf[r]) clipped.push_back(rings[h]);
            appendCutPieces(clipped, out, cuts);
            continue;
        }
        for (std::size_t h : holesOf[r]) {
            clipped.push_back(rings[h]);
            const std::size_t before = points.size();
            appendRing(rings[h], points);
            if (points.size() > before) holeStarts.push_back(int(before));
        }
        appendPieces(points, holeStarts, out, cuts, &clipped);
    }
}

void appendClipped(ClipperLib::Clipper& clipper, ClipperLib::ClipType operation,
                   ClipperLib::PolyFillType fill, Fill& out, int cuts) {
    ClipperLib::Paths rings;
    if (!clipper.Execute(operation, rings, fill, ClipperLib::pftNonZero)) return;
    appendRings(rings, out, cuts);
}

void appendNonZeroPieces(const ClipperLib::Paths& paths, Fill& out) {
    ClipperLib::Clipper clipper;
    clipper.AddPaths(paths, ClipperLib::ptSubject, true);
    appendClipped(clipper, ClipperLib::ctUnion, ClipperLib::pftNonZero, out, 0);
}

// The polygon (its outer ring first, never crossing its holes) in two slabs across its longer side,
// each filled anew.
void appendCutPieces(const ClipperLib::Paths& rings, Fill& out, int cuts) {
    using ClipperLib::cInt;
    for (const ClipperLib::Path& ring : rings) out.cutVertices += ring.size();
    if (out.cutVertices > kMaxCutVertices) out.givenUp = true;
    if (out.givenUp) return;
    const ClipperLib::IntRect all = boundsOf(rings[0]).box;
    const bool wide = all.right - all.left >= all.bottom - all.top;
    const cInt lo = (wide ? all.left : all.top) - 1, hi = (wide ? all.right : all.bottom) + 1;
    // Off the middle, so a cut seldom runs through the vertices of a regular shape.
    const cInt middle = lo + cInt(double(hi - lo) * 0.4871);
    for (const auto& [from, to] : {std::pair{lo, middle}, std::pair{middle, hi}}) {
        ClipperLib::Path slab;
        if (wide) {
            slab = {{from, all.top - 1}, {to, all.top - 1}, {to, all.bottom + 1}, {from, all.bottom + 1}};
        } else {
            slab = {{all.left - 1, from}, {all.right + 1, from}, {all.right + 1, to}, {all.left - 1, to}};
        }
        ClipperLib::Clipper clipper;
        // Rings outside the slab add nothing to it; leaving them out halves the work at every cut.
        for (const ClipperLib::Path& ring : rings) {
            const ClipperLib::IntRect box = boundsOf(ring).box;
            const cInt ringLo = wide ? box.left : box.top, ringHi = wide ? box.right : box.bottom;
            if (ringHi >= from && ringLo <= to) clipper.AddPath(ring, ClipperLib::ptSubject, true);
        }
        clipper.AddPath(slab, ClipperLib::ptClip, true);
        appendClipped(clipper, ClipperLib::ctIntersection, ClipperLib::pftEvenOdd, out, cuts + 1);
        if (out.givenUp) return;
    }
}

// Whether the triangles cover the polygon once: a ring that touches itself can lead the ear clipper
// to cut across the touching point (covering what is outside) or to stop early (leaving a gap), and
// either shows in the sum of the triangles' unsigned areas.
bool coversOnce(std::span<const Vector2> points, std::span<const int> holeStarts,
                const std::vector<int>& triangles) {
    double expected = 0.0;
    for (std::size_t r = 0; r <= holeStarts.size(); ++r) {
        const std::size_t begin = r == 0 ? 0 : std::size_t(holeStarts[r - 1]);
        const std::size_t end = r < holeStarts.size() ? std::size_t(holeStarts[r]) : points.size();
        const double area = std::abs(predicates::ringArea(points.subspan(begin, end - begin)));
        expected += r == 0 ? area : -area;
    }
    double covered = 0.0;
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3)
        covered += std::abs(
            predicates::orient(points[triangles[t]], points[triangles[t + 1]], points[triangles[t + 2]]));
    // Differences below a piece's least area are rounding, not a missing or surplus triangle.
    return std::abs(0.5 * covered - expected) <= 1e-6 * std::abs(expected) + 0.1 * kMinPieceArea;
}

// Triangulates a polygon (outer ring then holes), merges and cleans the pieces. A polygon whose
// triangulation failed is cut, clipped from the rings it came from (`clipped`, when the clipping
// library made them) rather than from its welded points: welding may move a hole's edge across the
// outer ring's.
void appendPieces(std::span<const Vector2> points, std::span<const int> holeStarts, Fill& out, int cuts,
                  const ClipperLib::Paths* clipped) {
    const std::vector<int> triangles = triangulate(points, holeStarts);
    if (!coversOnce(points, holeStarts, triangles)) {
        if (cuts == kMaxCuts) {
            out.givenUp = true;
            return;
        }
        ClipperLib::Paths rings;
        for (std::size_t r = 0; !clipped && r <= holeStarts.size(); ++r) {
            const std::size_t begin = r == 0 ? 0 : std::size_t(holeStarts[r - 1]);
            const std::size_t end = r < holeStarts.size() ? std::size_t(holeStarts[r]) : points.size();
            rings.push_back(clipperPath(points.subspan(begin, end - begin)));
        }
        appendCutPieces(clipped ? *clipped : rings, out, cuts);
        return;
    }
    PieceMerger merger(points, triangles);
    merger.mergeAll();
    merger.forEachPiece([&](const Piece& piece) {
        std::vector<Vector2> polygon(piece.count);
        for (int k = 0; k < piece.count; ++k) polygon[k] = points[piece.vertex[k]];
        if (auto clean = cleanPiece(std::move(polygon))) out.pieces.push_back(std::move(*clean));
    });
}

void appendNonZeroPieces(std::span<const Vector2> ring, Fill& out) {
    appendNonZeroPieces(ClipperLib::Paths{clipperPath(ring)}, out);
}

bool withinRange(std::span<const Vector2> ring) {
    return std::all_of(ring.begin(), ring.end(), [](Vector2 p) {
        return std::abs(p.x) <= kMaxOutlineCoordinate && std::abs(p.y) <= kMaxOutlineCoordinate;
    });
}

// The clipping library reports trouble by throwing; a shape it cannot take gets no pieces.
template <class Work>
Pieces piecesOrNone(Work work) {
    Pieces pieces;
    try {
        work(pieces);
    } catch (...) {
        pieces.clear();
    }
    return pieces;
}

// ---------------------------------------------------------------------------------------------
// Local repair: when every crossing lies in a few short runs of segments, each run is cut off
// by a chord and filled through Clipper; the rest is a simple polygon filled directly.

struct Run {
    int first;  // first segment of the run
    int last;   // last segment, cyclic (may be below first)
};

int windingNumber(std::span<const Vector2> ring, Vector2 p) {
    int winding = 0;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const Vector2 a = ring[j], b = ring[i];
        if (a.y <= p.y) {
            if (b.y > p.y && predicates::orient(a, b, p) > 0.0) ++winding;
        } else if (b.y <= p.y && predicates::orient(a, b, p) < 0.0) {
            --winding;
        }
    }
    return winding;
}

std::optional<std::vector<Run>> crossingRuns(int n, const std::vector<std::pair<int, int>>& crossings) {
    std::vector<char> dirty(n, 0);
    for (auto [i, j] : crossings) {
        const int inside = j - i, around = n - (j - i);
        if (std::min(inside, around) > n / 8) return std::nullopt;
        if (inside <= around) {
            std::fill(dirty.begin() + i, dirty.begin() + j + 1, 1);
        } else {
            std::fill(dirty.begin() + j, dirty.end(), 1);
            std::fill(dirty.begin(), dirty.begin() + i + 1, 1);
        }
    }
    int clean = -1;
    for (int s = 0; s < n && clean < 0; ++s) {
        if (!dirty[s]) clean = s;
    }
    std::vector<Run> runs;
    for (int k = 1; k <= n; ++k) {
        const int s = (clean + k) % n;
        if (!dirty[s]) continue;
        if (!runs.empty() && runs.back().last == (s + n - 1) % n) {
            runs.back().last = s;
        } else {
            runs.push_back({s, s});
        }
    }
    return runs;
}

int runLength(const Run& run, int n) { return (run.last - run.first + n) % n + 1; }

std::vector<Vector2> runLoop(std::span<const Vector2> ring, const Run& run) {
    const int n = int(ring.size());
    std::vector<Vector2> loop;
    for (int k = 0; k <= runLength(run, n); ++k) loop.push_back(ring[(run.first + k) % n]);
    return loop;
}

// The ring with every run replaced by its chord.
std::vector<Vector2> cleanRing(std::span<const Vector2> ring, const std::vector<Run>& runs) {
    const int n = int(ring.size());
    std::vector<char> dropped(n, 0);
    for (const Run& run : runs) {
        for (int k = 1; k < runLength(run, n); ++k) dropped[(run.first + k) % n] = 1;
    }
    std::vector<Vector2> out;
    for (int i = 0; i < n; ++i) {
        if (!dropped[i] && (out.empty() || !(out.back() == ring[i]))) out.push_back(ring[i]);
    }
    if (out.size() > 1 && out.back() == out.front()) out.pop_back();
    return out;
}

// Chords must not meet the ring except at their own ends, nor each other.
bool chordsAreFree(const SegmentGrid& grid, std::span<const Vector2> ring, const std::vector<Run>& runs) {
    const int n = int(ring.size());
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const Vector2 a = ring[runs[r].first];
        const Vector2 b = ring[(runs[r].last + 1) % n];
        if (a == b) continue;
        const int before = (runs[r].first + n - 1) % n, after = (runs[r].last + 1) % n;
        bool free = true;
        grid.forEachNear(boxOf(a, b), [&](int s) {
            if (!free) return;
            if (s == runs[r].first || s == before) {
                free = !foldsBack(b, a, s == before ? grid.start(s) : grid.end(s));
            } else if (s == runs[r].last || s == after) {
                free = !foldsBack(a, b, s == after ? grid.end(s) : grid.start(s));
            } else {
                free = !segmentsMeet(a, b, grid.start(s), grid.end(s));
            }
        });
        if (!free) return false;
        for (std::size_t q = r + 1; q < runs.size(); ++q) {
            const Vector2 c = ring[runs[q].first];
            const Vector2 d = ring[(runs[q].last + 1) % n];
            if (!(c == d) && segmentsMeet(a, b, c, d) && !(a == d || b == c)) return false;
        }
    }
    return true;
}

bool splitLocally(std::span<const Vector2> ring, const SegmentGrid& grid,
                  const std::vector<std::pair<int, int>>& crossings, Fill& out) {
    const int n = int(ring.size());
    const auto runs = crossingRuns(n, crossings);
    if (!runs || !chordsAreFree(grid, ring, *runs)) return false;
    const std::vector<Vector2> rest = cleanRing(ring, *runs);
    if (rest.size() < 3) return false;
    std::vector<std::vector<Vector2>> loops;
    for (const Run& run : *runs) {
        // Each cut-off loop must lie outside the rest, and must not wrap around it.
        if ((run.last + 2) % n == run.first) return false;
        std::vector<Vector2> loop = runLoop(ring, run);
        const Vector2 outsidePoint = ring[(run.last + 2) % n];
        if (windingNumber(loop, outsidePoint) != 0 || windingNumber(rest, loop[1]) != 0) return false;
        loops.push_back(std::move(loop));
    }
    appendPieces(rest, {}, out);
    for (const auto& loop : loops) appendNonZeroPieces(loop, out);
    return true;
}

// Band pieces, cleaned to the physics limits.
Pieces bandPieces(std::span<const std::vector<Vector2>> rings) {
    Pieces pieces;
    for (auto& quad : fillBands(rings)) {
        if (auto clean = cleanPiece(std::move(quad))) pieces.push_back(std::move(*clean));
    }
    return pieces;
}

}  // namespace

std::vector<std::vector<Vector2>> decomposeOutline(std::span<const Vector2> outline) {
    return *decomposeOutline(outline, std::numeric_limits<std::size_t>::max());
}

std::optional<std::vector<std::vector<Vector2>>> decomposeOutline(std::span<const Vector2> outline,
                                                                  std::size_t maxCrossings) {
    if (!withinRange(outline)) return Pieces{};
    bool crossesTooOften = false;
    std::vector<std::vector<Vector2>> banded;  // the ring, when the exact fill is not tried or gives up
    Pieces pieces = piecesOrNone([&](Pieces& made) {
        std::vector<Vector2> ring = simplifyRing(weldRing(outline));
        if (ring.size() < 3) return;
        const bool unlimited = maxCrossings == std::numeric_limits<std::size_t>::max();
        const SegmentGrid grid(ring, unlimited ? kMostGridEntries : std::numeric_limits<std::size_t>::max());
        const bool tooCostly = ring.size() > kMaxExactPoints || grid.crowded();
        // Counted only as far as the answer needs: the caller's limit, or whether the exact fill is tried.
        std::vector<std::pair<int, int>> crossings;
        if (!unlimited || !tooCostly)
            crossings = grid.crossings((unlimited ? kMaxExactCrossings : maxCrossings) + 1);
        Fill out;
        if (crossings.size() > maxCrossings) {
            crossesTooOften = true;
        } else if (tooCostly || crossings.size() > kMaxExactCrossings) {
            out.givenUp = true;
        } else if (crossings.empty()) {
            appendPieces(ring, {}, out);
        } else if (!splitLocally(ring, grid, crossings, out)) {
            appendNonZeroPieces(ring, out);
        }
        if (out.givenUp) {
            banded.push_back(std::move(ring));
            return;
        }
        made = std::move(out.pieces);
    });
    if (crossesTooOften) return std::nullopt;
    if (!banded.empty()) return piecesOrNone([&](Pieces& out) { out = bandPieces(banded); });
    return pieces;
}

std::vector<std::vector<Vector2>> decomposeOutlines(std::span<const std::vector<Vector2>> rings) {
    if (!std::all_of(rings.begin(), rings.end(), [](const auto& ring) { return withinRange(ring); }))
        return {};
    std::vector<std::vector<Vector2>> welded;
    std::size_t points = 0;
    for (const auto& ring : rings) {
        welded.push_back(weldRing(ring));
        if (welded.back().size() < 3)
            welded.pop_back();
        else
            points += welded.back().size();
    }
    bool givenUp = points > kMaxExactPoints;
    Pieces pieces = piecesOrNone([&](Pieces& made) {
        if (givenUp) return;
        ClipperLib::Paths paths;
        paths.reserve(welded.size());
        for (const auto& ring : welded) paths.push_back(clipperPath(ring));
        Fill out;
        appendNonZeroPieces(paths, out);
        givenUp = out.givenUp;
        made = std::move(out.pieces);
    });
    if (givenUp) return piecesOrNone([&](Pieces& out) { out = bandPieces(welded); });
    return pieces;
}

// Direct, with no clipping: a quad's non-zero region is the quad, split at a reflex corner, or, when
// two opposite edges cross, the two triangles that meet at the crossing.
std::vector<std::vector<Vector2>> decomposeQuad(std::span<const Vector2, 4> quad) {
    if (!withinRange(quad)) return {};
    Pieces out;
    const auto emit = [&out](std::vector<Vector2> piece) {
        if (predicates::ringArea(piece) < 0.0) std::reverse(piece.begin(), piece.end());
        if (auto clean = cleanPiece(std::move(piece))) out.push_back(std::move(*clean));
    };
    for (int k = 0; k < 2; ++k) {
        const Vector2 a = quad[k], b = quad[k + 1], c = quad[k + 2], d = quad[(k + 3) % 4];
        const double ac = predicates::orient(a, b, c), ad = predicates::orient(a, b, d);
        const double ca = predicates::orient(c, d, a), cb = predicates::orient(c, d, b);
        if (!(((ac > 0 && ad < 0) || (ac < 0 && ad > 0)) && ((ca > 0 && cb < 0) || (ca < 0 && cb > 0))))
            continue;
        const double t = ca / (ca - cb);
        const Vector2 x{float(a.x + t * (double(b.x) - a.x)), float(a.y + t * (double(b.y) - a.y))};
        emit({x, b, c});
        emit({x, d, a});
        return out;
    }
    const double turn = predicates::ringArea(quad) >= 0.0 ? 1.0 : -1.0;
    for (int k = 0; k < 4; ++k) {
        if (turn * predicates::orient(quad[(k + 3) % 4], quad[k], quad[(k + 1) % 4]) >= 0.0) continue;
        emit({quad[k], quad[(k + 1) % 4], quad[(k + 2) % 4]});
        emit({quad[k], quad[(k + 2) % 4], quad[(k + 3) % 4]});
        return out;
    }
    emit({quad.begin(), quad.end()});
    return out;
}

std::optional<std::vector<Vector2>> convexPiece(std::span<const Vector2> ring) {
    if (!withinRange(ring)) return std::nullopt;
    std::vector<Vector2> piece = weldRing(ring);
    const std::size_t n = piece.size();
    if (n < 3) return std::nullopt;
    if (predicates::ringArea(piece) < 0.0) std::reverse(piece.begin(), piece.end());
    double turning = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        const Vector2 a = piece[(k + n - 1) % n], b = piece[k], c = piece[(k + 1) % n];
        const double turn = predicates::orient(a, b, c);
        // A corner that dips inwards by more than the slack makes the ring concave.
        if (turn < 0.0 && turn * turn > kMergeSlack * kMergeSlack * predicates::distanceSquared(a, c))
            return std::nullopt;
        const double along =
            (double(b.x) - a.x) * (double(c.x) - b.x) + (double(b.y) - a.y) * (double(c.y) - b.y);
        turning += std::atan2(turn, along);
    }
    // All corners turning left and yet winding twice or more: a ring that curls over itself.
    if (std::abs(turning - 2.0 * kPi) > 0.5) return std::nullopt;
    return cleanPiece(std::move(piece));
}

float polygonArea(std::span<const Vector2> ring) {
    return ring.size() < 3 ? 0.0f : float(predicates::ringArea(ring));
}

}  // namespace platform
