/*
 * Draws strokes point by point through StrokeOutline and checks the outline and the convex pieces
 * it keeps. The call order is reset, then addPoint for each point, then finish; pieces and outline
 * can be read at each stage, and several tests compare the live state with the finished one.
 * Coverage is measured as area, through regionDifference or Clipper, with a tolerance that grows
 * with the outline's perimeter. The pieces are also passed to makePolygonPiece, to make sure the
 * physics side takes them as they are.
 */
#include <box2d/b2_math.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "RegionDifference.h"
#include "StrokeShapes.h"
#include "platform/geometry/StrokeOutline.h"
#include "platform/physics/ShapePiece.h"

namespace {

using platform::StrokeOutline;
using platform::Vector2;
using Pieces = std::vector<std::vector<Vector2>>;

double perimeter(const std::vector<Vector2>& ring) {
    double total = 0.0;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        total += Vector2::distance(ring[i], ring[j]);
    return total;
}

// Positive for counter-clockwise rings, so comparing it with a positive minimum checks the
// orientation and the size at once.
double signedArea(const std::vector<Vector2>& ring) {
    double sum = 0.0;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        sum += (double(ring[j].x) - ring[i].x) * (double(ring[j].y) + ring[i].y);
    return sum * 0.5;
}

// Leaves the stroke unfinished, so a test can look at the live state or call finish itself.
StrokeOutline drawn(const std::vector<Vector2>& points, float widthStart, float widthEnd) {
    StrokeOutline stroke;
    stroke.reset(widthStart, widthEnd);
    for (Vector2 p : points) stroke.addPoint(p);
    return stroke;
}

// A scribble back and forth over one spot, turning sharply at every end.
std::vector<Vector2> zigZagScribble(int count) {
    std::vector<Vector2> points;
    for (int i = 0; i < count; ++i) {
        // Legs of nine points, with odd legs running backwards. Point 8 ends leg 0 at (0.88, 0.08)
        // and point 9 starts leg 1 at (0.893, 0.04), so the stroke turns back almost on the spot.
        // The shifts repeat every 5 legs in x and every 7 in y, so none of the 34 legs that 300
        // points make lies exactly on another.
        const int leg = i / 9, k = i % 9;
        const float x = 0.11f * float(leg % 2 == 0 ? k : 8 - k);
        points.push_back({x + 0.013f * float(leg % 5), 0.04f * float(leg % 7) + 0.01f * float(k)});
    }
    return points;
}

struct StrokeCase {
    std::string name;
    std::vector<Vector2> points;
    // The tests start every stroke at 0.2, so 0.2 here means an even stroke and 0.35 one that
    // widens.
    float widthEnd;
};

void PrintTo(const StrokeCase& c, std::ostream* os) { *os << c.name; }

std::vector<StrokeCase> strokeCases() {
    using namespace geometry_test;
    return {
        {"Straight", straightStroke(), 0.2f},
        {"U", uStroke(), 0.2f},
        {"ZigZag", zigZagStroke(), 0.2f},
        {"Reversal", reversalStroke(), 0.2f},
        {"TightHairpin", tightHairpinStroke(), 0.2f},
        {"FlickBack", {{0.0f, 0.0f}, {0.1831f, -0.2075f}, {0.0854f, 0.0151f}, {0.2102f, 0.0124f}}, 0.2f},
        {"Loop", loopStroke(), 0.2f},
        {"Spiral", spiralStroke(), 0.2f},
        {"FigureEight", figureEightStroke(), 0.2f},
        {"Scribble", scribbleStroke(300), 0.2f},
        {"ZigZagScribble", zigZagScribble(300), 0.2f},
        {"WideningLoop", loopStroke(), 0.35f},
        {"TwoPoints", {{0.0f, 0.0f}, {0.11f, 0.02f}}, 0.2f},
    };
}

class StrokeOutlinePieces : public testing::TestWithParam<StrokeCase> {};

TEST_P(StrokeOutlinePieces, FinishedPiecesCoverExactlyTheOutlinesNonZeroRegion) {
    StrokeOutline stroke = drawn(GetParam().points, 0.2f, GetParam().widthEnd);
    stroke.finish();
    const std::vector<Vector2>& outline = stroke.outline();
    ASSERT_FALSE(stroke.pieces().empty());
    // The decomposition simplifies edges by up to 0.002.
    const double tolerance = 0.002 * perimeter(outline);
    // Surplus and missing area are checked apart, so that one cannot make up for the other.
    EXPECT_LE(geometry_test::regionDifference(stroke.pieces(), outline, false), tolerance)
        << "covered outside the outline";
    EXPECT_LE(geometry_test::regionDifference(stroke.pieces(), outline, true), tolerance)
        << "left part of the outline open";
}

TEST_P(StrokeOutlinePieces, EveryPieceIsOneBox2DAccepts) {
    // Live pieces have to be valid as well as finished ones, so both states are built afresh and
    // checked.
    for (bool finish : {false, true}) {
        StrokeOutline stroke = drawn(GetParam().points, 0.2f, GetParam().widthEnd);
        if (finish) stroke.finish();
        for (const auto& piece : stroke.pieces()) {
            ASSERT_GE(piece.size(), 3u);
            ASSERT_LE(piece.size(), std::size_t(platform::kMaxPieceVertices));
            EXPECT_GE(signedArea(piece), platform::kMinPieceArea) << "counter-clockwise, not a speck";
            std::vector<b2Vec2> vertices;
            for (Vector2 p : piece) vertices.push_back({p.x, p.y});
            const auto accepted = platform::makePolygonPiece(vertices);
            ASSERT_TRUE(accepted.has_value());
            // A smaller count would mean the hull dropped a vertex as collinear or too close to
            // another, so the physics shape would differ from the piece.
            EXPECT_EQ(accepted->count, int(piece.size())) << "every vertex is a corner of the hull";
        }
    }
}

// Stretches done earlier keep their widths while the widths differ, so only even strokes are checked.
TEST_P(StrokeOutlinePieces, LivePiecesCoverTheOutline) {
    const StrokeOutline stroke = drawn(GetParam().points, 0.2f, GetParam().widthEnd);
    // An exact comparison works because the even cases use the very same literal. Only missing
    // area is measured here; surplus is left to the test of finished strokes.
    if (GetParam().widthEnd != 0.2f) return;
    const double tolerance = 0.002 * perimeter(stroke.outline());
    EXPECT_LE(geometry_test::regionDifference(stroke.pieces(), stroke.outline(), true), tolerance);
}

INSTANTIATE_TEST_SUITE_P(Table, StrokeOutlinePieces, testing::ValuesIn(strokeCases()),
                         [](const auto& info) { return info.param.name; });

TEST(StrokeOutline, FollowsTheRibbonPointByPoint) {
    StrokeOutline stroke;
    stroke.reset(0.2f, 0.4f);
    stroke.addPoint({0.0f, 0.0f});
    EXPECT_TRUE(stroke.outline().empty()) << "one point makes no outline while drawing";
    stroke.addPoint({1.0f, 0.0f});
    stroke.addPoint({1.0f, 1.0f});
    // Widths 0.2, 0.3, 0.4; the first offset turns right of travel, the newest points straight up.
    const std::vector<Vector2> live{{1.0f, 0.8f},  {0.85f, 0.0f}, {0.0f, 0.1f},
                                    {0.0f, -0.1f}, {1.15f, 0.0f}, {1.0f, 1.2f}};
    ASSERT_EQ(stroke.outline().size(), live.size());
    for (std::size_t i = 0; i < live.size(); ++i) {
        EXPECT_NEAR(stroke.outline()[i].x, live[i].x, 1e-6f) << i;
        EXPECT_NEAR(stroke.outline()[i].y, live[i].y, 1e-6f) << i;
    }
    // A quarter turn: until finish is called, the newest point is offset along y, whatever the
    // direction of travel.
    EXPECT_FLOAT_EQ(stroke.lastAngle(), 1.5707964f);
    stroke.finish();
    // The last point now follows the last segment.
    EXPECT_NEAR(stroke.outline().front().x, 0.8f, 1e-6f);
    EXPECT_NEAR(stroke.outline().front().y, 1.0f, 1e-6f);
    EXPECT_NEAR(stroke.outline().back().x, 1.2f, 1e-6f);
    EXPECT_NEAR(stroke.outline().back().y, 1.0f, 1e-6f);
    // The angle comes from the direction back to the previous point, (0, -1), turned by a quarter:
    // -pi/2 + pi/2 is 0, so the offset now points along x and gives 1 - 0.2 and 1 + 0.2.
    EXPECT_FLOAT_EQ(stroke.lastAngle(), std::atan2(-1.0f, 0.0f) + 1.5707964f);
}

// A single point has no direction of its own. The angle of the stroke before outlives reset, and
// finish uses it to place the two outline points 0.1, half the width, to either side; two points
// enclose nothing, so there are no pieces.
TEST(StrokeOutline, ALonePointFinishesWithTheAngleLastComputed) {
    StrokeOutline stroke;
    stroke.reset(0.2f, 0.2f);
    stroke.addPoint({0.0f, 0.0f});
    stroke.addPoint({0.0f, 1.0f});
    stroke.finish();
    const float angle = stroke.lastAngle();
    stroke.reset(0.2f, 0.2f);
    stroke.addPoint({2.0f, 2.0f});
    stroke.finish();
    ASSERT_EQ(stroke.outline().size(), 2u);
    EXPECT_FLOAT_EQ(stroke.lastAngle(), angle);
    EXPECT_NEAR(stroke.outline()[1].x, 2.0f + 0.1f * std::cos(angle), 1e-6f);
    EXPECT_TRUE(stroke.pieces().empty());
}

// The collider keeps the fixtures of pieces that stay the same, so a point must not touch pieces of
// stretches that are done.
TEST(StrokeOutline, APointResplitsOnlyTheLastStretch) {
    const std::vector<Vector2> points = geometry_test::scribbleStroke(200);
    StrokeOutline stroke;
    stroke.reset(0.2f, 0.2f);
    for (std::size_t i = 0; i < 150; ++i) stroke.addPoint(points[i]);
    // Has to be a copy: addPoint changes the stroke's own pieces, and a reference would compare
    // the new ones with themselves.
    const Pieces before = stroke.pieces();
    stroke.addPoint(points[150]);
    const std::size_t settled =
        std::size_t(std::count_if(before.begin(), before.end(), [&](const auto& piece) {
            // Looks for an equal piece anywhere in the new list, so a piece that merely moved to
            // another index still counts as settled.
            return std::find(stroke.pieces().begin(), stroke.pieces().end(), piece) != stroke.pieces().end();
        }));
    // Allows up to two changed pieces per point of a stretch. Adding the allowance on the left
    // avoids an unsigned subtraction that would wrap when there are few pieces.
    EXPECT_GE(settled + 2 * StrokeOutline::kStretchPoints, before.size());
}

// The ink of a finished stroke: each segment's quad, from the outline's layout, as counter-clockwise
// rings (a twisted quad as its two lobes), so that overlapping quads add up rather than cancel.
std::vector<std::vector<Vector2>> inkQuads(const StrokeOutline& stroke) {
    const std::vector<Vector2>& ring = stroke.outline();
    // Half the ring is the number of stroke points. Point i has its two sides at n - 1 - i and n +
    // i; with three points, segment 0 is the quad of entries 2, 1, 4 and 3. This holds only while
    // the outline keeps two entries per point in that order.
    const std::size_t n = ring.size() / 2;
    std::vector<std::vector<Vector2>> ink;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        ClipperLib::Clipper clipper;
        clipper.AddPath(
            geometry_test::micrometrePath({ring[n - 1 - i], ring[n - 2 - i], ring[n + 1 + i], ring[n + i]}),
            ClipperLib::ptSubject, true);
        ClipperLib::Paths lobes;
        // A non-zero union of one quad with itself fixes its direction: a clockwise quad comes out
        // counter-clockwise, and a twisted one as two lobes that both wind the same way.
        clipper.Execute(ClipperLib::ctUnion, lobes, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        for (const auto& lobe : lobes) {
            std::vector<Vector2> points;
            // Clipper works on whole micrometres, so its points are scaled back to the stroke's
            // units.
            for (const auto& p : lobe)
                points.push_back({float(double(p.X) * 1e-6), float(double(p.Y) * 1e-6)});
            ink.push_back(std::move(points));
        }
    }
    return ink;
}

// Area of `a`'s union outside `b`'s union.
double areaOutside(const Pieces& a, const Pieces& b) {
    ClipperLib::Clipper clipper;
    for (const auto& ring : a)
        clipper.AddPath(geometry_test::micrometrePath(ring), ClipperLib::ptSubject, true);
    for (const auto& ring : b) clipper.AddPath(geometry_test::micrometrePath(ring), ClipperLib::ptClip, true);
    ClipperLib::Paths result;
    clipper.Execute(ClipperLib::ctDifference, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    double total = 0.0;
    // Absolute values count a hole in the leftover as extra area instead of taking it off, so the
    // result can only overstate the difference and the check errs on the strict side.
    for (const auto& ring : result) total += std::abs(ClipperLib::Area(ring));
    return total * 1e-12;
}

// Strokes flung across the screen and back are filled quad by quad: still solid wherever the ink is,
// nowhere else, and every piece one Box2D takes.
TEST(StrokeOutline, AStrokeThatCrossesItselfAtEverySegmentIsSolidWhereTheInkIs) {
    for (const auto& points : {geometry_test::widelySpreadStroke(64), geometry_test::wideZigzagStroke(300)}) {
        StrokeOutline stroke = drawn(points, 0.16f, 0.16f);
        stroke.finish();
        for (const auto& piece : stroke.pieces()) {
            std::vector<b2Vec2> vertices;
            for (Vector2 p : piece) vertices.push_back({p.x, p.y});
            ASSERT_TRUE(platform::makePolygonPiece(vertices).has_value());
        }
        const Pieces ink = inkQuads(stroke);
        // Both directions are measured against the same allowance, 0.002 per unit of outline
        // length, as for the other strokes.
        const double tolerance = 0.002 * perimeter(stroke.outline());
        EXPECT_LE(areaOutside(ink, stroke.pieces()), tolerance) << "left ink open";
        EXPECT_LE(areaOutside(stroke.pieces(), ink), tolerance) << "covered beyond the ink";
        EXPECT_LT(stroke.pieces().size(), 2 * points.size()) << "a piece or two per segment at most";
    }
}

// Holds only for outlines that do not cross themselves, where the signed area equals the filled
// area; the pieces then have to add up to it without overlaps or gaps.
TEST(StrokeOutline, ASimpleOutlinesPiecesAddUpToItsArea) {
    for (const auto& points :
         {geometry_test::uStroke(), geometry_test::waveStroke(300), geometry_test::straightStroke()}) {
        StrokeOutline stroke = drawn(points, 0.25f, 0.25f);
        stroke.finish();
        double total = 0.0;
        for (const auto& piece : stroke.pieces()) total += signedArea(piece);
        const double area = signedArea(stroke.outline());
        EXPECT_NEAR(total, area, 0.002 * perimeter(stroke.outline()));
    }
}

TEST(StrokeOutline, PointsFarOutOfRangeGiveNoPieces) {
    // The bad point comes third of four, after two that already form a segment and before another
    // good one. The pieces must end up empty for the whole stroke, not just for the segments
    // touching the bad point.
    for (Vector2 far : {Vector2{1e14f, 0.0f}, Vector2{0.0f, std::nanf("")}, Vector2{INFINITY, 1.0f}}) {
        StrokeOutline stroke;
        stroke.reset(0.2f, 0.2f);
        // Covers finish as well as every addPoint, because pieces are made both while drawing and
        // at the end.
        EXPECT_NO_THROW({
            for (Vector2 p : {Vector2{0.0f, 0.0f}, Vector2{0.5f, 0.1f}, far, Vector2{0.2f, 0.6f}})
                stroke.addPoint(p);
            stroke.finish();
        });
        EXPECT_TRUE(stroke.pieces().empty());
    }
}

}  // namespace
