#include "platform/geometry/StrokeOutline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "platform/geometry/Predicates.h"

namespace platform {
namespace {

constexpr float kHalfPi = 1.5707964f;

float offsetAngle(Vector2 a, Vector2 b) { return std::atan2(a.y - b.y, a.x - b.x) + kHalfPi; }

Vector2 direction(float angle) { return {std::cos(angle), std::sin(angle)}; }

struct Box {
    Vector2 lo;
    Vector2 hi;

    bool overlaps(const Box& o) const {
        return lo.x <= o.hi.x && o.lo.x <= hi.x && lo.y <= o.hi.y && o.lo.y <= hi.y;
    }
};

using Quad = std::array<Vector2, 4>;

Box boxOf(const Quad& q) {
    Box box{q[0], q[0]};
    for (Vector2 p : q) {
        box.lo = {std::min(box.lo.x, p.x), std::min(box.lo.y, p.y)};
        box.hi = {std::max(box.hi.x, p.x), std::max(box.hi.y, p.y)};
    }
    return box;
}

bool crossProperly(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const double d1 = predicates::orient(c, d, a), d2 = predicates::orient(c, d, b);
    const double d3 = predicates::orient(a, b, c), d4 = predicates::orient(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// A quad of the ribbon winds negatively somewhere when it is twisted (a turn of more than a quarter
// between its two ends) or turned inside out. Flat quads add nothing.
bool windsNegatively(const Quad& q) {
    if (crossProperly(q[0], q[1], q[2], q[3]) || crossProperly(q[1], q[2], q[3], q[0])) return true;
    return predicates::ringArea(q) < 0.0;
}

// For each of `members` (indices into `boxes`), the number of its group: members whose boxes overlap,
// directly or through others, share a group. Numbers are below members.size().
std::vector<std::size_t> groupsOf(const std::vector<std::size_t>& members, const std::vector<Box>& boxes) {
    std::vector<std::size_t> parent(members.size());
    for (std::size_t k = 0; k < parent.size(); ++k) parent[k] = k;
    const auto root = [&](std::size_t k) {
        while (parent[k] != k) k = parent[k] = parent[parent[k]];
        return k;
    };
    std::vector<std::size_t> byLeft(members.size());
    for (std::size_t k = 0; k < byLeft.size(); ++k) byLeft[k] = k;
    std::sort(byLeft.begin(), byLeft.end(),
              [&](std::size_t a, std::size_t b) { return boxes[members[a]].lo.x < boxes[members[b]].lo.x; });
    for (std::size_t a = 0; a < byLeft.size(); ++a) {
        const Box& box = boxes[members[byLeft[a]]];
        for (std::size_t b = a + 1; b < byLeft.size() && boxes[members[byLeft[b]]].lo.x <= box.hi.x; ++b) {
            if (box.overlaps(boxes[members[byLeft[b]]])) parent[root(byLeft[a])] = root(byLeft[b]);
        }
    }
    std::vector<std::size_t> group(members.size());
    for (std::size_t k = 0; k < group.size(); ++k) group[k] = root(k);
    return group;
}

}  // namespace

void StrokeOutline::reset(float widthStart, float widthEnd) {
    widthStart_ = widthStart;
    widthEnd_ = widthEnd;
    finished_ = false;
    points_.clear();
    directions_.clear();
    outline_.clear();
    stretches_.clear();
    pieces_.clear();
}

void StrokeOutline::addPoint(Vector2 point) {
    if (finished_) return;
    points_.push_back(point);
    const std::size_t n = points_.size();
    // The newest point pairs with a copy of itself: atan2(0, 0) is 0, so its offset points straight up.
    directions_.push_back(direction(kHalfPi));
    if (n == 1) {
        stretches_.push_back({0, 0});
        return;
    }
    directions_[n - 2] = direction(offsetAngle(points_[n - 2], points_[n - 1]));
    lastAngle_ = kHalfPi;
    rebuildRing();
    std::size_t from = stretches_.size() - 1;
    if (n - 1 - stretches_.back().first > std::size_t(kStretchPoints - 1)) {
        stretches_.push_back({n - 2, 0});
    }
    const Stretch& last = stretches_.back();
    if (n >= 3 && last.knotted && from + 1 == stretches_.size() && widthStart_ == widthEnd_ &&
        n - 3 >= last.first) {
        // Only two quads moved: the one whose end turned towards the newest point, and the new one.
        const std::size_t run = runOf_[n - 3];
        pieces_.resize(runPieces_[run]);
        fillQuads(run, n - 1);
        return;
    }
    resplitFrom(from);
}

void StrokeOutline::finish() {
    if (finished_) return;
    finished_ = true;
    const std::size_t n = points_.size();
    if (n == 0) return;
    if (n == 1) {
        directions_[0] = direction(lastAngle_);
        rebuildRing();
        return;
    }
    lastAngle_ = offsetAngle(points_[n - 2], points_[n - 1]);
    directions_[n - 1] = directions_[n - 2];
    rebuildRing();
    // A knotted stroke is filled quad by quad throughout: the exact fill of such tangles costs too much.
    if (knotted()) {
        for (Stretch& s : stretches_) s.knotted = true;
        resplitFrom(0);
        return;
    }
    if (auto whole = decomposeOutline(outline_, kMaxWholeCrossings)) {
        pieces_ = std::move(*whole);
        return;
    }
    resplitFrom(widthStart_ == widthEnd_ ? stretches_.size() - 1 : 0);
    fillCancellingTurns();
}

bool StrokeOutline::knotted() const {
    return std::any_of(stretches_.begin(), stretches_.end(), [](const Stretch& s) { return s.knotted; });
}

float StrokeOutline::widthAt(std::size_t i) const {
    const float span = static_cast<float>(points_.size() - 1);
    // A stroke of one point has no span; its outline is never used, but must stay finite.
    const float t = span > 0.0f ? static_cast<float>(i) / span : 0.0f;
    return lerp(widthStart_, widthEnd_, t);
}

Vector2 StrokeOutline::offset(std::size_t i) const {
    const float w = widthAt(i);
    return {directions_[i].x * w * 0.5f, directions_[i].y * w * 0.5f};
}

void StrokeOutline::rebuildRing() { stretchRing(0, points_.size() - 1, outline_); }

void StrokeOutline::stretchRing(std::size_t first, std::size_t last, std::vector<Vector2>& ring) const {
    const std::size_t count = last - first + 1;
    ring.resize(2 * count);
    for (std::size_t k = 0; k < count; ++k) {
        const Vector2 o = offset(first + k);
        const Vector2 a = points_[first + k];
        ring[count - 1 - k] = a - o;
        ring[count + k] = a + o;
    }
}

std::size_t StrokeOutline::stretchEnd(std::size_t stretch) const {
    return stretch + 1 < stretches_.size() ? stretches_[stretch + 1].first : points_.size() - 1;
}

void StrokeOutline::resplitFrom(std::size_t stretch) {
    pieces_.resize(stretches_[stretch].pieceStart);
    for (std::size_t s = stretch; s < stretches_.size(); ++s) {
        Stretch& at = stretches_[s];
        at.pieceStart = pieces_.size();
        if (!at.knotted) {
            stretchRing(at.first, stretchEnd(s), scratch_);
            if (auto pieces = decomposeOutline(scratch_, kMaxStretchCrossings)) {
                for (auto& piece : *pieces) pieces_.push_back(std::move(piece));
                continue;
            }
            at.knotted = true;
        }
        fillQuads(at.first, stretchEnd(s));
    }
}

// Quad by quad, runs of nearly straight quads joined into one convex piece: the pieces overlap where
// the stroke crosses itself, their union is the ink, and a body of fewer pieces pairs them up faster.
void StrokeOutline::fillQuads(std::size_t first, std::size_t last) {
    if (runOf_.size() < last) {
        runOf_.resize(last);
        runPieces_.resize(last);
    }
    for (std::size_t i = first; i < last;) {
        std::size_t end = i + 1;
        std::optional<std::vector<Vector2>> joined;
        while (end < last && keepsHeading(i, end)) {
            stretchRing(i, end + 1, scratch_);
            auto longer = convexPiece(scratch_);
            if (!longer) break;
            joined = std::move(longer);
            ++end;
        }
        runPieces_[i] = pieces_.size();
        for (std::size_t q = i; q < end; ++q) runOf_[q] = i;
        if (joined) {
            pieces_.push_back(std::move(*joined));
        } else {
            stretchRing(i, i + 1, scratch_);
            for (auto& piece : decomposeQuad(std::span<const Vector2, 4>(scratch_.data(), 4)))
                pieces_.push_back(std::move(piece));
        }
        i = end;
    }
}

bool StrokeOutline::keepsHeading(std::size_t first, std::size_t segment) const {
    constexpr double kMostTurn = 0.966;  // cos 15°: a run stays nearly straight, so it cannot curl
    const Vector2 a = points_[first + 1] - points_[first], b = points_[segment + 1] - points_[segment];
    const double dot = double(a.x) * b.x + double(a.y) * b.y;
    const double lengths =
        std::sqrt((double(a.x) * a.x + double(a.y) * a.y) * (double(b.x) * b.x + double(b.y) * b.y));
    return dot >= kMostTurn * lengths && lengths > 0.0;
}

// Outside the quads that wind negatively, the outline's winding number counts the quads covering a
// point, so each stretch's own fill is exact there. Each group of quads around negative ones is filled
// together instead, where their windings may cancel.
void StrokeOutline::fillCancellingTurns() {
    const std::size_t quadCount = points_.size() - 1;
    std::vector<Quad> quads(quadCount);
    std::vector<Box> boxes(quadCount);
    std::vector<std::size_t> negative;
    for (std::size_t i = 0; i < quadCount; ++i) {
        const Vector2 o = offset(i), next = offset(i + 1);
        quads[i] = {points_[i] + o, points_[i + 1] + next, points_[i + 1] - next, points_[i] - o};
        boxes[i] = boxOf(quads[i]);
        if (windsNegatively(quads[i])) negative.push_back(i);
    }
    if (negative.empty()) return;

    std::vector<std::size_t> near;
    for (std::size_t i = 0; i < quadCount; ++i) {
        if (std::any_of(negative.begin(), negative.end(),
                        [&](std::size_t q) { return boxes[q].overlaps(boxes[i]); }))
            near.push_back(i);
    }
    const std::vector<std::size_t> group = groupsOf(near, boxes);
    std::vector<std::size_t> groupSize(near.size(), 0);
    for (std::size_t k = 0; k < near.size(); ++k) ++groupSize[group[k]];
    // A knot of more quads keeps each stretch's own fill rather than costing a long frame.
    std::vector<int> exactGroup(quadCount, -1);
    for (std::size_t k = 0; k < near.size(); ++k) {
        if (groupSize[group[k]] <= kMaxExactGroup) exactGroup[near[k]] = int(group[k]);
    }
    std::vector<std::vector<std::vector<Vector2>>> groupRings(near.size());
    std::vector<std::vector<Vector2>> kept;
    for (std::size_t s = 0; s < stretches_.size(); ++s) {
        const std::size_t first = stretches_[s].first, last = stretchEnd(s);
        const std::size_t pieceEnd =
            s + 1 < stretches_.size() ? stretches_[s + 1].pieceStart : pieces_.size();
        if (std::all_of(exactGroup.begin() + long(first), exactGroup.begin() + long(last),
                        [](int g) { return g < 0; })) {
            for (std::size_t p = stretches_[s].pieceStart; p < pieceEnd; ++p)
                kept.push_back(std::move(pieces_[p]));
            continue;
        }
        // The runs of quads between the grouped ones keep a fill of their own.
        for (std::size_t i = first; i < last;) {
            if (exactGroup[i] >= 0) {
                groupRings[std::size_t(exactGroup[i])].emplace_back(quads[i].begin(), quads[i].end());
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < last && exactGroup[end] < 0) ++end;
            stretchRing(i, end, scratch_);
            for (auto& piece : decomposeOutline(scratch_)) kept.push_back(std::move(piece));
            i = end;
        }
    }
    for (const auto& rings : groupRings) {
        if (rings.empty()) continue;
        for (auto& piece : decomposeOutlines(rings)) kept.push_back(std::move(piece));
    }
    pieces_ = std::move(kept);
}

}  // namespace platform
