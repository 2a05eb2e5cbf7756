/*
 * Checks decomposeOutline and decomposeOutlines, which split self-crossing outlines into small
 * convex pieces. Table cases come from outlineCases and pathologicalCases; each outline is
 * decomposed, every piece goes through expectPhysicsAccepts, and sample points are then compared:
 * a point with a non-zero winding number must lie in some piece, and one with a zero winding
 * number in none. Points too near the outline are skipped, since edges may move a little. Summed
 * areas, random strokes compared through regionDifference, and outlines that are degenerate, far
 * out of range or not finite complete the picture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <polyclipping/clipper.hpp>
#include <string>
#include <vector>

#include "RegionDifference.h"
#include "StrokeShapes.h"
#include "platform/geometry/BandFill.h"
#include "platform/geometry/ConvexDecomposition.h"

namespace {

using platform::decomposeOutline;
using platform::Vector2;
using Pieces = std::vector<std::vector<Vector2>>;

// Divided by the length of ab this is c's signed distance from the line through a and b, which
// thickness and pieceContains rely on.
double cross(Vector2 a, Vector2 b, Vector2 c) {
    return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
}

// Sums the signed trapezoids between each edge and the x axis, so counter-clockwise rings come out
// positive. For the unit square (0,0), (1,0), (1,1), (0,1) only the top edge adds anything: (1 -
// 0) * (1 + 1) = 2, halved to 1.
double area(const std::vector<Vector2>& ring) {
    double sum = 0.0;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        sum += (double(ring[j].x) - ring[i].x) * (double(ring[j].y) + ring[i].y);
    }
    return sum * 0.5;
}

// The piece's least width: over its edges, the largest distance of a vertex from that edge.
double thickness(const std::vector<Vector2>& piece) {
    double thinnest = 1e30;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        const Vector2 a = piece[i], b = piece[(i + 1) % piece.size()];
        double farthest = 0.0;
        // Starting from 0 and keeping positive distances means a clockwise piece measures 0 and
        // fails the thickness check as well as the area check.
        for (Vector2 p : piece) farthest = std::max(farthest, cross(a, b, p) / Vector2::distance(a, b));
        thinnest = std::min(thinnest, farthest);
    }
    return thinnest;
}

// The checks b2PolygonShape::Set makes (plus ours: strictly convex, spacing, thickness, a real area).
void expectPhysicsAccepts(const std::vector<Vector2>& piece) {
    // A failed ASSERT returns from this helper only, so the calling test goes on to its next
    // piece.
    ASSERT_GE(piece.size(), 3u);
    ASSERT_LE(piece.size(), std::size_t(platform::kMaxPieceVertices));
    EXPECT_GE(area(piece), platform::kMinPieceArea);
    EXPECT_GE(thickness(piece), platform::kMinPieceVertexDistance);
    const std::size_t n = piece.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Strictly greater than zero: a vertex in the middle of a straight side fails too, not
        // just a reflex corner.
        EXPECT_GT(cross(piece[(i + n - 1) % n], piece[i], piece[(i + 1) % n]), 0.0) << "corner " << i;
        // Compares all pairs rather than neighbours alone, since two corners across a thin piece
        // can be close without sharing an edge.
        for (std::size_t j = i + 1; j < n; ++j) {
            EXPECT_GE(Vector2::distance(piece[i], piece[j]), platform::kMinPieceVertexDistance);
        }
    }
}

// The tolerance is a distance: scaling it by the edge length brings it to the units of cross. A
// positive one widens the piece by that much on each side, a negative one shrinks it, so points on
// the border then count as outside.
bool pieceContains(const std::vector<Vector2>& piece, Vector2 p, double tolerance) {
    const std::size_t n = piece.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = piece[i], b = piece[(i + 1) % n];
        if (cross(a, b, p) < -tolerance * Vector2::distance(a, b)) return false;
    }
    return true;
}

bool covered(const Pieces& pieces, Vector2 p, double tolerance) {
    return std::any_of(pieces.begin(), pieces.end(),
                       [&](const auto& piece) { return pieceContains(piece, p, tolerance); });
}

// Edges are half-open in y, so a ray passing exactly through a shared vertex meets one of two
// rising edges, not both. The result is 2 where the outline wraps a point twice and 0 where
// opposite turns cancel.
int winding(const std::vector<Vector2>& ring, Vector2 p) {
    int w = 0;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const Vector2 a = ring[j], b = ring[i];
        if (a.y <= p.y) {
            if (b.y > p.y && cross(a, b, p) > 0) ++w;
        } else if (b.y <= p.y && cross(a, b, p) < 0) {
            --w;
        }
    }
    return w;
}

double distanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float lengthSquared = Vector2::dot(ab, ab);
    // Clamping t keeps the nearest point on the segment instead of on its endless line; equal end
    // points would divide by zero, so they use a.
    const float t =
        lengthSquared > 0 ? std::clamp(Vector2::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return Vector2::distance(p, a + ab * t);
}

double distanceToOutline(const std::vector<Vector2>& ring, Vector2 p) {
    double best = 1e30;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        best = std::min(best, distanceToSegment(p, ring[j], ring[i]));
    return best;
}

// Whether p lies within `distance` of the outline; boxes first, since the outlines here run to thousands
// of edges.
bool nearOutline(const std::vector<Vector2>& ring, Vector2 p, double distance) {
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const Vector2 a = ring[j], b = ring[i];
        // A point outside the edge's box grown by the distance cannot be within that distance of
        // the edge, so the costlier projection is skipped.
        if (p.x < std::min(a.x, b.x) - distance || p.x > std::max(a.x, b.x) + distance ||
            p.y < std::min(a.y, b.y) - distance || p.y > std::max(a.y, b.y) + distance)
            continue;
        if (distanceToSegment(p, a, b) <= distance) return true;
    }
    return false;
}

// A reference area from Clipper, independent of the code under test. Coordinates are scaled by 1e6
// to integers, so areas grow by 1e12 and the result is scaled back by 1e-12. Holes come back with
// the opposite orientation and a negative area, so the plain sum leaves them out.
double nonZeroArea(const std::vector<Vector2>& ring) {
    ClipperLib::Path path;
    for (Vector2 p : ring)
        path.push_back(
            {ClipperLib::cInt(std::llround(p.x * 1e6)), ClipperLib::cInt(std::llround(p.y * 1e6))});
    ClipperLib::Paths solution;
    ClipperLib::SimplifyPolygon(path, solution, ClipperLib::pftNonZero);
    double total = 0.0;
    for (const auto& polygon : solution) total += ClipperLib::Area(polygon);
    return total * 1e-12;
}

// Includes the closing edge, as j starts at the last point. The area tolerances scale with this
// length, because an edge moved sideways changes the area in proportion to its length.
double perimeter(const std::vector<Vector2>& ring) {
    double total = 0.0;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        total += Vector2::distance(ring[i], ring[j]);
    return total;
}

struct OutlineCase {
    // Doubles as the GoogleTest parameter name, so it has to be unique within its table and made
    // of letters, digits and underscores.
    std::string name;
    std::vector<Vector2> centreLine;  // empty for outlines not built from a stroke
    std::vector<Vector2> outline;
};

// Each stroke gives two cases, one with the finished outline and one with the outline as it stands
// while drawing. The hand-made ones leave the centre line empty, which turns off the samples taken
// along it.
std::vector<OutlineCase> outlineCases() {
    using namespace geometry_test;
    struct Stroke {
        std::string name;
        std::vector<Vector2> points;
    };
    const std::vector<Stroke> strokes{
        {"Straight", straightStroke()},
        {"U", uStroke()},
        {"ZigZag", zigZagStroke()},
        {"Reversal", reversalStroke()},
        {"Loop", loopStroke()},
        {"Spiral", spiralStroke()},
        {"FigureEight", figureEightStroke()},
        {"Wave", waveStroke(300)},
        {"Long1000", longStroke(1000)},
        {"Scribble", scribbleStroke(300)},
        {"TwoPoints", {{0.0f, 0.0f}, {0.11f, 0.02f}}},
        // Quick flicks back and forth, points far apart as the trailing pointer takes them: their
        // outlines fold so that Clipper's union touches itself.
        {"FlickBack", {{0.0f, 0.0f}, {0.1831f, -0.2075f}, {0.0854f, 0.0151f}, {0.2102f, 0.0124f}}},
        {"FlickHook", {{0.0f, 0.0f}, {-0.0757f, -0.2418f}, {-0.3569f, -0.1168f}, {-0.0761f, -0.2444f}}},
        {"FlickZ", {{0.0f, 0.0f}, {0.0749f, 0.1732f}, {-0.1851f, -0.0004f}, {0.0399f, 0.0746f}}},
        {"TightHairpin", tightHairpinStroke()},
    };
    std::vector<OutlineCase> cases;
    for (const Stroke& stroke : strokes) {
        cases.push_back({stroke.name + "Final", stroke.points, finalOutline(stroke.points, 0.25f, 0.25f)});
        cases.push_back({stroke.name + "Live", stroke.points, liveOutline(stroke.points, 0.2f, 0.3f)});
    }
    // Hand-made outlines with repeated points, near-repeats, collinear runs and touching corners.
    cases.push_back({"RepeatsAndCollinearRuns",
                     {},
                     {{0, 0},
                      {0, 0},
                      {0.5f, 0},
                      {1, 0},
                      {1.000001f, 0},
                      {2, 0},
                      {2, 1},
                      {2, 1},
                      {1, 1},
                      {1, 1.0000001f},
                      {0, 1}}});
    cases.push_back(
        {"TouchingSquares", {}, {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}}});
    // The two lobes wind in opposite directions, so their signed areas cancel to 0, yet both are
    // filled: 0.25 each, 0.5 in all.
    cases.push_back({"BowTie", {}, {{0, 0}, {1, 1}, {1, 0}, {0, 1}}});
    // Winding number 2 inside: the signed area is 2, but the filled area, and so the sum of the
    // pieces, has to be 1.
    cases.push_back(
        {"DoubleWoundSquare", {}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    return cases;
}

void PrintTo(const OutlineCase& c, std::ostream* os) { *os << c.name; }

class OutlineDecomposition : public testing::TestWithParam<OutlineCase> {};

TEST_P(OutlineDecomposition, PiecesAreValidAndCoverTheNonZeroRegion) {
    const OutlineCase& c = GetParam();
    const Pieces pieces = decomposeOutline(c.outline);
    ASSERT_FALSE(pieces.empty());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE("piece " + std::to_string(i));
        expectPhysicsAccepts(pieces[i]);
    }

    // Sample points along the centre line and across the ribbon, plus a grid over the whole box.
    std::vector<Vector2> samples;
    // Caps the work for long strokes: 1000 points give a stride of 1000 / 300 + 1 = 4, while up to
    // 299 points give 1 and use every segment.
    const std::size_t stride = c.centreLine.size() / 300 + 1;
    // Written as i + 1 < size so that an empty centre line ends the loop at once instead of
    // wrapping below zero.
    for (std::size_t i = 0; i + 1 < c.centreLine.size(); i += stride) {
        const Vector2 a = c.centreLine[i], b = c.centreLine[i + 1];
        const Vector2 along = b - a;
        // The lower limit on the length keeps coincident points from dividing by zero; across is
        // then zero and the samples fall on the point itself.
        const Vector2 across = Vector2{-along.y, along.x} / std::max(along.length(), 1e-6f);
        for (float t : {0.0f, 0.3f, 0.6f}) {
            for (float s : {-0.08f, 0.0f, 0.08f}) samples.push_back(a + along * t + across * s);
        }
    }
    // Probes just inside and outside every edge catch missing or surplus pieces along the border.
    const std::size_t edgeStride = c.outline.size() / 600 + 1;
    for (std::size_t i = 0; i < c.outline.size(); i += edgeStride) {
        const Vector2 a = c.outline[i], b = c.outline[(i + 1) % c.outline.size()];
        const Vector2 along = b - a;
        // The normal of a nearly empty edge is mostly rounding noise, and that of an empty one
        // would divide by zero.
        if (along.length() < 1e-4f) continue;
        const Vector2 normal = Vector2{-along.y, along.x} / along.length();
        for (float s : {-0.01f, 0.01f}) samples.push_back((a + b) * 0.5f + normal * s);
    }
    Vector2 lo = c.outline[0], hi = c.outline[0];
    for (Vector2 p : c.outline) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    for (int gy = 0; gy <= 50; ++gy) {
        for (int gx = 0; gx <= 50; ++gx)
            samples.push_back({lo.x + (hi.x - lo.x) * gx / 50.0f, lo.y + (hi.y - lo.y) * gy / 50.0f});
    }
    int checked = 0;
    for (Vector2 p : samples) {
        if (distanceToOutline(c.outline, p) < 0.006) continue;  // welding may move edges this much
        const bool filled = winding(c.outline, p) != 0;
        ++checked;
        // The slack favours the pieces both ways. A filled point may lie up to 1e-3 outside a
        // piece, so seams between neighbours do not show as gaps, and an open point counts as
        // covered only when it is at least 1e-3 deep in a piece.
        EXPECT_EQ(covered(pieces, p, filled ? 1e-3 : -1e-3), filled) << "at (" << p.x << ", " << p.y << ")";
    }
    // Guards against a case that passes because every sample was skipped as too near the outline.
    EXPECT_GT(checked, 10);

    double total = 0.0;
    // Point samples cannot tell one piece from two stacked on the same spot. The sum can: overlaps
    // are counted twice and push the total above the filled area.
    for (const auto& piece : pieces) total += area(piece);
    const double expected = nonZeroArea(c.outline);
    EXPECT_NEAR(total, expected, 0.005 * expected + 0.002 * perimeter(c.outline));
}

INSTANTIATE_TEST_SUITE_P(Table, OutlineDecomposition, testing::ValuesIn(outlineCases()),
                         [](const auto& info) { return info.param.name; });

// Outlines built to be costly: thousands of crossings, regions full of holes, piles of near-equal points.
// Whatever path they take, every point clearly inside or outside the filled region (farther from the
// outline than a band of the band fill, plus the welding) is on the right side of the pieces, and the
// pieces stay a number a body can carry.
std::vector<OutlineCase> pathologicalCases() {
    using namespace geometry_test;
    const auto stroke = [](std::string name, const std::vector<Vector2>& points) {
        return OutlineCase{std::move(name), points, finalOutline(points, 0.25f, 0.25f)};
    };
    return {
        stroke("Spread16", widelySpreadStroke(16)),
        stroke("Spread64", widelySpreadStroke(64)),
        stroke("Spread128", widelySpreadStroke(128)),
        stroke("WideZigzag40", wideZigzagStroke(40)),
        stroke("WideZigzag400", wideZigzagStroke(400)),
        stroke("WideZigzag700", wideZigzagStroke(700)),
        {"LiveSpread64", {}, liveOutline(widelySpreadStroke(64), 0.2f, 0.3f)},
        {"Star101", {}, starPolygon(101)},
        {"Star255", {}, starPolygon(255)},
        {"Star2047", {}, starPolygon(2047)},
        stroke("Spread1024", widelySpreadStroke(1024)),
        stroke("Loops40", loopingStroke(40)),
        stroke("Lattice", latticeStroke()),
        {"NearDuplicates", {}, withNearDuplicates(finalOutline(widelySpreadStroke(40), 0.25f, 0.25f))},
        {"CollinearRuns", {}, withCollinearRuns(finalOutline(wideZigzagStroke(100), 0.25f, 0.25f), 40)},
        {"Huge", {}, scaled(finalOutline(widelySpreadStroke(64), 0.25f, 0.25f), 1.5e5f)},
        {"Tiny", {}, scaled(finalOutline(widelySpreadStroke(64), 0.25f, 0.25f), 0.2f)},
    };
}

class PathologicalOutline : public testing::TestWithParam<OutlineCase> {};

TEST_P(PathologicalOutline, PiecesCoverTheFilledRegionAndNothingElse) {
    const std::vector<Vector2>& outline = GetParam().outline;
    const Pieces pieces = decomposeOutline(outline);
    ASSERT_FALSE(pieces.empty());
    for (const auto& piece : pieces) expectPhysicsAccepts(piece);
    // Bounds the count by the number of bands plus the outline's size, so a split that grew with
    // the number of crossings, which can rise with the square of the edges, would fail here.
    EXPECT_LE(pieces.size(), std::size_t(8 * platform::kMaxBands) + 2 * outline.size());

    Vector2 lo = outline[0], hi = outline[0];
    for (Vector2 p : outline) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // The distance within which a point's side is not judged: one band, 0.006 for welding, and a
    // millionth of the larger extent, which matters for the outlines scaled to huge coordinates.
    const double unclear = platform::bandHeight(std::vector<std::vector<Vector2>>{outline}) + 0.006 +
                           1e-6 * std::max(hi.x - lo.x, hi.y - lo.y);
    std::vector<Vector2> samples;
    for (int gy = 0; gy < 91; ++gy) {
        for (int gx = 0; gx < 91; ++gx)
            samples.push_back(
                {lo.x + (hi.x - lo.x) * (gx + 0.37f) / 91.0f, lo.y + (hi.y - lo.y) * (gy + 0.61f) / 91.0f});
    }
    // Just beyond the unclear band on both sides of edges, where a missing or surplus piece shows first.
    const std::size_t stride = outline.size() / 400 + 1;
    for (std::size_t i = 0; i < outline.size(); i += stride) {
        const Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
        const Vector2 along = b - a;
        if (along.length() <= 0.0f) continue;
        const Vector2 normal = Vector2{-along.y, along.x} / along.length();
        // One and a half times the unclear distance clears the edge the probe starts from; if it
        // lands near another edge, nearOutline drops it below.
        for (float s : {-1.5f, 1.5f}) samples.push_back((a + b) * 0.5f + normal * (s * float(unclear)));
    }
    int inside = 0, outside = 0;
    for (Vector2 p : samples) {
        if (nearOutline(outline, p, unclear)) continue;
        const bool filled = winding(outline, p) != 0;
        // The conditional yields the counter itself, so exactly one of the two is incremented.
        ++(filled ? inside : outside);
        // Slivers thinner than the piece spacing are dropped wherever they fall, inside the region too.
        const double slack =
            filled ? platform::kMinPieceVertexDistance : 1e-6 * std::max(hi.x - lo.x, hi.y - lo.y);
        // Unlike in the ordinary cases, open points get a positive slack as well, so an open point
        // counts as covered even when it lies just beside a piece.
        EXPECT_EQ(covered(pieces, p, slack), filled)
            << "at (" << p.x << ", " << p.y << "), " << (filled ? "filled" : "open");
    }
    // A dense star leaves no clear point inside; every case has clear points somewhere.
    EXPECT_GT(inside + outside, 20);
    // Keeps the open side from going untested, since the sum above could be reached by filled
    // points alone.
    EXPECT_GT(outside, 10);
}

INSTANTIATE_TEST_SUITE_P(Table, PathologicalOutline, testing::ValuesIn(pathologicalCases()),
                         [](const auto& info) { return info.param.name; });

// Short strokes of far-apart points in random directions, as quick flicks make them: their outlines
// fold and touch themselves in every way.
TEST(ConvexDecomposition, RandomFlicksAreFilledExactly) {
    unsigned state = 99u;
    // A fixed seed and wrapping unsigned arithmetic give the same strokes on every run, so a
    // failing stroke number can be replayed. Dropping the low 8 bits leaves 24, which a float
    // holds exactly, so the result stays below 1.
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1u << 24);
    };
    for (int stroke = 0; stroke < 500; ++stroke) {
        std::vector<Vector2> points{{0.0f, 0.0f}};
        // Strokes have 3 to 8 points, depending on stroke % 6.
        while (int(points.size()) < 3 + stroke % 6) {
            // The angle is drawn before the step; swapping the two would change every stroke after
            // it. Steps run from 0.1 to just under 0.42.
            const float angle = 2.0f * platform::kPi * next(), step = 0.1f + 0.32f * next();
            points.push_back(points.back() + Vector2{step * std::cos(angle), step * std::sin(angle)});
        }
        for (const auto& outline : {geometry_test::liveOutline(points, 0.2f, 0.2f),
                                    geometry_test::finalOutline(points, 0.2f, 0.2f)}) {
            SCOPED_TRACE("stroke " + std::to_string(stroke));
            const Pieces pieces = decomposeOutline(outline);
            // With false the helper measures what the pieces cover beyond the outline, with true
            // what they leave open; both are needed, as either alone would pass for no pieces or
            // for too many.
            EXPECT_LE(geometry_test::regionDifference(pieces, outline, false), 0.002 * perimeter(outline));
            EXPECT_LE(geometry_test::regionDifference(pieces, outline, true), 0.002 * perimeter(outline));
        }
    }
}

// Nothing here encloses a usable area: no points, two points, four on one line, and a triangle
// with legs of 0.001, whose area is only 5e-7.
TEST(ConvexDecomposition, DegenerateOutlinesGiveNoPieces) {
    EXPECT_TRUE(decomposeOutline(std::vector<Vector2>{}).empty());
    EXPECT_TRUE(decomposeOutline(std::vector<Vector2>{{0, 0}, {1, 1}}).empty());
    EXPECT_TRUE(decomposeOutline(std::vector<Vector2>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}).empty());
    EXPECT_TRUE(decomposeOutline(std::vector<Vector2>{{0, 0}, {0.001f, 0}, {0.001f, 0.001f}}).empty());
}

TEST(ConvexDecomposition, SliversThinnerThanThePieceSpacingAreDropped) {
    EXPECT_TRUE(decomposeOutline(std::vector<Vector2>{{0, 0}, {1, 0}, {0.5f, 0.003f}}).empty());
    // A square with a hair-thin spike keeps the square alone.
    const Pieces pieces = decomposeOutline(
        std::vector<Vector2>{{0, 0}, {1, 0}, {1, 0.5f}, {3, 0.502f}, {1, 0.504f}, {1, 1}, {0, 1}});
    double total = 0.0;
    for (const auto& piece : pieces) {
        expectPhysicsAccepts(piece);
        total += area(piece);
    }
    EXPECT_NEAR(total, 1.0, 1e-3);
}

struct BadOutline {
    std::string name;
    std::vector<Vector2> outline;
};

void PrintTo(const BadOutline& c, std::ostream* os) { *os << c.name; }

class BadOutlineDecomposition : public testing::TestWithParam<BadOutline> {};

// Checks the outline alone first, then beside a sound triangle: one ring that cannot be handled
// empties the result for the whole set, so callers get no partial shape.
TEST_P(BadOutlineDecomposition, GivesNoPiecesAndThrowsNothing) {
    Pieces pieces;
    EXPECT_NO_THROW(pieces = decomposeOutline(GetParam().outline));
    EXPECT_TRUE(pieces.empty());
    const std::vector<std::vector<Vector2>> rings{GetParam().outline, {{0, 0}, {1, 0}, {0, 1}}};
    EXPECT_NO_THROW(pieces = platform::decomposeOutlines(rings));
    EXPECT_TRUE(pieces.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadOutlineDecomposition,
    testing::Values(BadOutline{"CrossingFarOut", {{0, 0}, {1e14f, 1e14f}, {1e14f, 0}, {0, 1e14f}}},
                    BadOutline{"SquareFarOut",
                               {{1e14f, 1e14f}, {1e14f + 1e9f, 1e14f}, {1e14f, 1e14f + 1e9f}}},
                    BadOutline{"NotANumber", {{0, 0}, {1, 0}, {std::nanf(""), 1}, {0, 1}}},
                    BadOutline{"Infinite", {{0, 0}, {INFINITY, 0}, {1, 1}, {0, 1}}}),
    [](const auto& info) { return info.param.name; });

TEST(ConvexDecomposition, ClosedLoopKeepsItsInsideOpen) {
    // A ring drawn as one outline: outer circle one way, inner circle back the other way.
    std::vector<Vector2> ring;
    // Taking i % 64 makes the last point repeat the first exactly, so the circle closes without a
    // rounding gap.
    for (int i = 0; i <= 64; ++i) {
        const float a = 2.0f * platform::kPi * float(i % 64) / 64.0f;
        ring.push_back({std::cos(a), std::sin(a)});
    }
    // Counting down reverses the direction, so the winding numbers inside the inner circle cancel
    // to 0. The edge leading in from (1, 0) to (0.8, 0) and the closing edge back out lie on each
    // other and cancel too.
    for (int i = 64; i >= 0; --i) {
        const float a = 2.0f * platform::kPi * float(i % 64) / 64.0f;
        ring.push_back({0.8f * std::cos(a), 0.8f * std::sin(a)});
    }
    const Pieces pieces = decomposeOutline(ring);
    EXPECT_FALSE(covered(pieces, {0.0f, 0.0f}, -1e-3));
    // This point lies right on that doubled edge, where pieces may meet, so the tolerance lets
    // either neighbour claim it.
    EXPECT_TRUE(covered(pieces, {0.9f, 0.0f}, 1e-3));
    EXPECT_TRUE(covered(pieces, {-0.9f, 0.0f}, 1e-3));
    double total = 0.0;
    for (const auto& piece : pieces) total += area(piece);
    // The exact ring has an area of about 1.131 and the 64-sided one about 1.129, so 0.02 covers
    // the corners cut off as well as welding.
    EXPECT_NEAR(total, platform::kPi * (1.0 - 0.64), 0.02);
}

TEST(ConvexDecomposition, PolygonAreaIsSignedByWinding) {
    const std::vector<Vector2> square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    EXPECT_FLOAT_EQ(platform::polygonArea(square), 4.0f);
    // Reversing the points changes only the direction of travel, so the size stays 4 and the sign
    // flips.
    EXPECT_FLOAT_EQ(platform::polygonArea(std::vector<Vector2>(square.rbegin(), square.rend())), -4.0f);
    EXPECT_FLOAT_EQ(platform::polygonArea(std::vector<Vector2>{{0, 0}, {1, 1}}), 0.0f);
}

}  // namespace
