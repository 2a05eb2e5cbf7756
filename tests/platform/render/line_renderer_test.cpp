/*
 * Draws lines into an offscreen picture and probes single world points for colour. A helper builds
 * a line object, the test adjusts it, and a rendered frame is then compared with the background or
 * an expected colour. The tests cover point storage, local and world space, caps and joins, width
 * and colour along the length, and lines that have nothing to draw.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "RenderFixture.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"

using platform::Color;
using platform::GameObject;
using platform::LineRenderer;
using platform::Texture;
using platform::Vector2;
using platform::Vector3;
using render_test::kBackground;
using render_test::kBlue;
using render_test::kRed;
using render_test::sameColor;

namespace {

class LineRendererTest : public render_test::RenderScene {
protected:
    // Puts the line on a new object, with one width and one colour for both ends. Tests that need
    // a taper or a blend overwrite the end values on the returned reference.
    LineRenderer& line(std::vector<Vector3> points, float width, Color color = kRed) {
        GameObject& object = engine.createObject("Line");
        auto& l = object.addComponent<LineRenderer>();
        l.setPositions(points);
        l.setStartWidth(width);
        l.setEndWidth(width);
        l.setStartColor(color);
        l.setEndColor(color);
        return l;
    }
    // Anything that differs from the background counts, so this tells that something was drawn but
    // not in which colour.
    bool covered(const Texture& shot, Vector2 world) { return !sameColor(at(shot, world), kBackground); }
};

TEST_F(LineRendererTest, PositionsApi) {
    LineRenderer& l = line({}, 0.1f);
    EXPECT_EQ(l.positionCount(), 0);
    l.setPositionCount(3);
    l.setPosition(2, {1.0f, 2.0f, 3.0f});
    // Growing the count fills the new points with zero.
    EXPECT_EQ(l.getPosition(0), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(l.getPosition(2), Vector3(1.0f, 2.0f, 3.0f));
    l.setPositionCount(1);
    EXPECT_EQ(l.positionCount(), 1);
    const std::vector<Vector3> two{{1, 1, 0}, {2, 2, 0}};
    l.setPositions(two);
    EXPECT_EQ(l.positionCount(), 2);
    EXPECT_EQ(l.getPosition(1), Vector3(2.0f, 2.0f, 0.0f));
}

// Local-space lines move with their object, world-space lines stay put.
TEST_F(LineRendererTest, LocalSpaceMovesWithTheObject) {
    // The line is destroyed at the end of a pass. Otherwise the upright line of the first pass
    // would still cover (0.5, 2.8), which the world-space pass expects to be empty.
    for (const bool worldSpace : {false, true}) {
        LineRenderer& l = line({{-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}, 0.5f);
        l.setUseWorldSpace(worldSpace);
        EXPECT_TRUE(sameColor(at(frame(), {0.0f, 0.0f}), kRed));
        l.transform().setPosition({0.5f, 2.0f, 0.0f});
        l.transform().setRotation(platform::kPi / 2.0f);
        const Texture shot = frame();
        EXPECT_EQ(covered(shot, {0.0f, 0.0f}), worldSpace) << "world space " << worldSpace;
        // Turned upright about (0.5, 2): it now spans y 1..3 at x 0.5.
        EXPECT_EQ(covered(shot, {0.5f, 2.8f}), !worldSpace) << "world space " << worldSpace;
        engine.destroyImmediate(l.gameObject());
    }
}

// One probe into the L-shaped line: the cap and corner settings, a world point, and whether the
// line should cover it.
struct ShapeCase {
    const char* name;
    int capVertices;
    int cornerVertices;
    Vector2 probe;
    bool covered;
};

// GoogleTest finds this function by argument type and prints the case name when a test fails.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class LineShapes : public LineRendererTest, public ::testing::WithParamInterface<ShapeCase> {};

// An L from (-2, 0) over (0, 0) up to (0, 2), one unit wide.
TEST_P(LineShapes, CapsAndJoinsCoverTheRoundedOutline) {
    const ShapeCase& c = GetParam();
    LineRenderer& l = line({{-2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 2.0f, 0.0f}}, 1.0f);
    l.setNumCapVertices(c.capVertices);
    l.setNumCornerVertices(c.cornerVertices);
    EXPECT_EQ(covered(frame(), c.probe), c.covered);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineShapes,
    ::testing::Values(ShapeCase{"onTheLine", 4, 4, {-1.0f, 0.3f}, true},
                      ShapeCase{"besideTheLine", 4, 4, {-1.0f, 0.7f}, false},
                      ShapeCase{"outerBendIsRound", 4, 4, {0.3f, -0.3f}, true},
                      ShapeCase{"outerBendCornerIsCut", 4, 4, {0.45f, -0.45f}, false},
                      ShapeCase{"roundStartCap", 4, 4, {-2.4f, 0.0f}, true},
                      ShapeCase{"roundEndCap", 4, 4, {0.0f, 2.4f}, true},
                      ShapeCase{"squareEndsWithoutCapVertices", 0, 4, {-2.3f, 0.0f}, false},
                      ShapeCase{"bevelWithoutCornerVertices", 4, 0, {0.32f, -0.32f}, false},
                      ShapeCase{"bevelStillFillsTheNotch", 4, 0, {0.1f, -0.1f}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineRendererTest, WidthAndColourRunAlongTheLength) {
    // Uneven spacing: interpolation follows distance, not the point index.
    LineRenderer& l = line({{-2.0f, 0.0f, 0.0f}, {-1.5f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}}, 0.0f);
    l.setStartWidth(0.0f);
    l.setEndWidth(2.0f);
    l.setStartColor(kRed);
    l.setEndColor(kBlue);
    const Texture shot = frame();
    // The middle point is 0.5 along a length of 4, so the width is 2 * 0.125 = 0.25. Going by
    // point index it would be halfway, with a half width of 0.5, and would cover this probe.
    EXPECT_FALSE(covered(shot, {-1.5f, 0.3f}));  // half width 0.125
    EXPECT_TRUE(covered(shot, {1.5f, 0.7f}));    // half width 0.875
    // 0.6 of 4 units along gives 15 % blue; the next probe, at 3.8 of 4, gives 95 %.
    const Color nearStart = at(shot, {-1.4f, 0.0f});
    const Color nearEnd = at(shot, {1.8f, 0.0f});
    EXPECT_GT(nearStart.r, 0.8f);
    EXPECT_GT(nearEnd.b, 0.9f);
    EXPECT_LT(nearEnd.r, 0.1f);
}

TEST_F(LineRendererTest, MaterialTintsAndDegenerateLinesDrawNothing) {
    // The line is white, so the material's blue comes through the multiplication unchanged.
    LineRenderer& tinted = line({{-1.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}}, 0.5f, {1.0f, 1.0f, 1.0f, 1.0f});
    tinted.setMaterial(std::make_shared<platform::Material>("Ink", Color{0.0f, 0.0f, 1.0f, 1.0f}));
    line({{0.0f, -1.0f, 0.0f}}, 0.5f);                        // one point
    line({{0.0f, -2.0f, 0.0f}, {0.0f, -2.0f, 0.0f}}, 0.5f);   // no length
    line({{-1.0f, -3.0f, 0.0f}, {1.0f, -3.0f, 0.0f}}, 0.0f);  // no width
    // One frame serves four lines, because they lie at different heights and a probe can meet only
    // its own line.
    const Texture shot = frame();
    EXPECT_TRUE(sameColor(at(shot, {0.0f, 1.0f}), kBlue));
    EXPECT_FALSE(covered(shot, {0.0f, -1.0f}));
    EXPECT_FALSE(covered(shot, {0.0f, -2.0f}));
    EXPECT_FALSE(covered(shot, {0.0f, -3.0f}));
}

TEST_F(LineRendererTest, ZigzagIsDrawnWithoutHoles) {
    std::vector<Vector3> points;
    // Odd points are raised by 0.15, so the line turns sharply at steps much shorter than its
    // width of 0.4, and neighbouring joins overlap.
    for (int i = 0; i <= 40; ++i) points.push_back({-2.0f + i * 0.1f, (i % 2) * 0.15f, 0.0f});
    line(points, 0.4f);
    const Texture shot = frame();
    // Probes the middle of the 40 segments between the 41 points, starting at (-1.95, 0.075).
    for (int i = 0; i < 40; ++i) EXPECT_TRUE(covered(shot, {-2.0f + i * 0.1f + 0.05f, 0.075f})) << i;
}

}  // namespace
