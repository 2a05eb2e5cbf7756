// Finished strokes as bodies, through the real play scene: the final outline, mass and centre of mass,
// the lifetime of non-permanent strokes and strokes held still while a finger is down.
#include <cmath>

#include "gameplay/DestroyPath.h"
#include "gameplay/DrawingFixture.h"
#include "gameplay/FreezeMoving.h"
#include "platform/physics/PolygonCollider2D.h"

namespace drawing_test {
namespace {

using platform::Rigidbody2D;

class DrawnBody : public DrawingScene {
protected:
    // A stroke through exactly `points` (the first must be the origin): each later point is taken with
    // the pointer pinned on it, and the release happens with the pointer on the last one.
    GameObject& strokeThrough(const std::vector<Vector2>& points) {
        // The press lands 0.3 below the origin, yet the first vertex is expected at the point
        // moved to next, not at the press.
        harness->pressAt({0.0f, -0.3f});
        harness->step();
        harness->moveTo(points.front());
        harness->step();
        // Through the screen and back: the camera sits above the level, so only to float precision.
        EXPECT_NEAR(manager().newVerticies.front().x, points.front().x, 1e-5f);
        EXPECT_NEAR(manager().newVerticies.front().y, points.front().y, 1e-5f);
        // With its spring off the pointer stays where it is put, so one frame per point is enough
        // to take it; the count afterwards shows that none was skipped or added.
        for (std::size_t i = 1; i < points.size(); ++i) {
            pinPointer(points[i]);
            harness->step();
        }
        EXPECT_EQ(manager().newVerticies.size(), points.size());
        harness->releaseAt(points.back());
        harness->step();
        return *manager().clone;
    }

    Rigidbody2D& bodyOf(GameObject& stroke) { return *stroke.getComponent<Rigidbody2D>(); }
};

TEST_F(DrawnBody, FinalOutlineOffsetsTheLastPointAlongTheLastSegment) {
    manager().widthStart = 0.1f;
    manager().widthEnd = 0.3f;
    GameObject& stroke = strokeThrough({{0.0f, 0.0f}, {0.3f, 0.3f}});
    const auto& outline = stroke.getComponent<platform::PolygonCollider2D>()->getPath(0);
    ASSERT_EQ(outline.size(), 4u);
    // The segment runs at 45 degrees, so both parts of its unit direction are sqrt(0.5), about
    // 0.707. Half the width is 0.05 at the start and 0.15 at the end, which puts o1 at about
    // (0.106, -0.106), at right angles to the segment.
    const float h = std::sqrt(0.5f);
    const Vector2 o0{0.05f * h, -0.05f * h}, o1{0.15f * h, -0.15f * h};
    const Vector2 p0{0.0f, 0.0f}, p1{0.3f, 0.3f};
    // The outline goes back along one side from the last point to the first, then forward along
    // the other; its first corner, p1 - o1, is about (0.194, 0.406).
    const Vector2 expected[] = {p1 - o1, p0 - o0, p0 + o0, p1 + o1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(outline[i].x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(outline[i].y, expected[i].y, 1e-5f) << i;
    }
    // The outline still has two corners for each of the two drawn points; the third vertex gets
    // none.
    EXPECT_EQ(manager().newVerticies.size(), 3u) << "the final pointer position stays in the list";
    EXPECT_FALSE(stroke.getComponent<platform::PolygonCollider2D>()->isTrigger());
    EXPECT_EQ(bodyOf(stroke).bodyType(), Rigidbody2D::BodyType::Dynamic);
    EXPECT_EQ(stroke.layer(), engine().layers().nameToLayer("Drawing"));
}

TEST_F(DrawnBody, CentreOfMassWeighsEachSegmentMidpointByItsLength) {
    // A segment's weight is its length in hundredths, rounded down, plus one. The release repeats
    // the last point and adds no weight, or the count would pass 51.
    strokeThrough({{0.0f, 0.0f}, {0.5f, 0.0f}});
    EXPECT_EQ(manager().centerOfMassCount, 51) << "floor(0.5 x 100) + 1";
    EXPECT_FLOAT_EQ(manager().centerOfMass.x, 0.25f);

    // The count starts afresh with a new stroke: weights 51 and 21 give x = (12.75 + 10.5) / 72,
    // about 0.323, and y = 2.1 / 72, about 0.029.
    GameObject& bent = strokeThrough({{0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.2f}});
    EXPECT_EQ(manager().centerOfMassCount, 51 + 21);
    const Vector2 expected = (Vector2{0.25f, 0.0f} * 51.0f + Vector2{0.5f, 0.1f} * 21.0f) / 72.0f;
    EXPECT_NEAR(manager().centerOfMass.x, expected.x, 1e-5f);
    EXPECT_NEAR(manager().centerOfMass.y, expected.y, 1e-5f);
    EXPECT_NEAR(bodyOf(bent).centerOfMass().x, expected.x, 1e-5f);
    EXPECT_NEAR(bodyOf(bent).centerOfMass().y, expected.y, 1e-5f);
}

struct MassCase {
    bool dynamicMass;
    int points;
    float mass;
};

class StrokeMass : public DrawnBody, public testing::WithParamInterface<MassCase> {};

TEST_P(StrokeMass, GrowsByOneUnitPerAcceptedPoint) {
    manager().massScale = 2.0f;
    manager().dynamicMass = GetParam().dynamicMass;
    std::vector<Vector2> points;
    // Five points run from x 0 to 0.8. strokeThrough checks that each one was accepted, since with
    // dynamic mass a missing one would make the stroke lighter by massScale, here 2.
    for (int i = 0; i < GetParam().points; ++i) points.push_back({0.2f * static_cast<float>(i), 0.0f});
    GameObject& stroke = strokeThrough(points);
    EXPECT_FLOAT_EQ(bodyOf(stroke).mass(), GetParam().mass);
}

// Template mass 1, massScale 2: dynamic mass is 2 x (1 + points), otherwise the scale alone.
INSTANTIATE_TEST_SUITE_P(Cases, StrokeMass,
                         testing::Values(MassCase{true, 5, 12.0f}, MassCase{true, 2, 6.0f},
                                         MassCase{false, 5, 2.0f}),
                         [](const testing::TestParamInfo<MassCase>& info) {
                             // Gives names such as Dynamic5Points; gtest wants them unique, so two
                             // cases may not share both mass kind and point count.
                             return std::string(info.param.dynamicMass ? "Dynamic" : "Fixed") +
                                    std::to_string(info.param.points) + "Points";
                         });

TEST_F(DrawnBody, AFinishedStrokeFallsAndRestsOnTheFloor) {
    wall({0.0f, -2.0f}, {4.0f, 0.2f}, "Floor");
    harness->step();
    drawSettled({{-1.0f, 0.0f}, {-0.7f, 0.3f}, {-0.2f, 0.0f}, {0.3f, 0.3f}, {0.8f, 0.0f}}, 6);
    GameObject& stroke = *strokes().front();
    harness->stepSeconds(3.0);
    const Rigidbody2D& body = bodyOf(stroke);
    EXPECT_GT(body.mass(), 1.0f);
    EXPECT_LT(body.velocity().length(), 0.05f);
    // The floor's top is at y -1.9; the bounds below leave room on both sides instead of asking
    // for an exact resting height.
    const float y = stroke.transform().position().y;
    EXPECT_LT(y, -1.0f) << "it fell";
    EXPECT_GT(y, -2.6f) << "and did not pass through the floor";
}

TEST_F(DrawnBody, ANonPermanentStrokeGoesTwoSecondsAfterItsTouchUp) {
    manager().isPermanent = false;
    harness->pressAt({-1.0f, 0.0f});
    harness->step();
    for (float x = -0.8f; x < 0.5f; x += 0.2f) {
        harness->moveTo({x, 0.0f});
        harness->step(5);
    }
    harness->step(150);  // held longer than the lifetime: the countdown waits for the touch-up
    ASSERT_EQ(strokes().size(), 1u);
    harness->releaseAt({0.4f, 0.0f});
    // 1.95 seconds and then 0.1 more put the two checks just before and just after the two-second
    // lifetime.
    harness->stepSeconds(1.95);
    EXPECT_EQ(strokes().size(), 1u);
    harness->stepSeconds(0.1);
    EXPECT_TRUE(strokes().empty());
}

TEST_F(DrawnBody, StrokesHoldStillWhileAFingerIsDownWhenAsked) {
    manager().freezeWhileDrawing = true;
    drawSettled({{-1.0f, 0.0f}, {-0.6f, 0.0f}, {-0.2f, 0.0f}});
    GameObject& stroke = *strokes().front();
    harness->step();
    // Dynamic before the press, so the Static seen below comes from the finger being down.
    EXPECT_EQ(bodyOf(stroke).bodyType(), Rigidbody2D::BodyType::Dynamic);
    harness->pressAt({1.0f, -1.0f});
    harness->step(2);
    EXPECT_TRUE(FreezeMoving::freeze);
    EXPECT_EQ(bodyOf(stroke).bodyType(), Rigidbody2D::BodyType::Static);
    harness->releaseAt({1.0f, -1.0f});
    harness->step(2);
    EXPECT_FALSE(FreezeMoving::freeze);
    EXPECT_EQ(bodyOf(stroke).bodyType(), Rigidbody2D::BodyType::Dynamic);
}

TEST_F(DrawnBody, FixedPositionMakesFinishedStrokesStatic) {
    manager().fixedPosition = true;
    drawSettled({{-1.0f, 0.0f}, {-0.6f, 0.0f}, {-0.2f, 0.0f}});
    GameObject& stroke = *strokes().front();
    EXPECT_EQ(bodyOf(stroke).bodyType(), Rigidbody2D::BodyType::Static);
    // The test above sees a stroke turn Dynamic again once the finger lifts; a fixed one must stay
    // Static, so it carries no FreezeMoving.
    EXPECT_EQ(stroke.getComponent<FreezeMoving>(), nullptr);
}

}  // namespace
}  // namespace drawing_test
