// Stroke drawing through the real play scene: who may draw, how points are taken from the trailing
// pointer, the spacing rule, refused segments and the block line, the live outline, taps and dots.
#include <cmath>

#include "gameplay/Adjustment.h"
#include "gameplay/DrawingFixture.h"
#include "level/Character.h"
#include "level/Level.h"
#include "level/Target.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UIElement.h"

namespace drawing_test {
namespace {

using platform::Rigidbody2D;

// Drives the play scene with scripted presses, moves and releases, then reads the drawing
// manager's point lists, outline and block line and the objects left in the scene. Tests that need
// exact coordinates pin the pointer in place, while the others let it trail the finger and hold
// each position for several frames. Whether a touch counted for the game is read from the
// controller's isFirstTouchUp flag, which an accepted tap or stroke leaves false.
bool ballReleased() { return !GameController::instance->isFirstTouchUp; }

// Begins a stroke whose first point is exactly the origin: the press lies below, the first move
// reaches (0, 0), where the pointer is put at the start of a stroke.
void beginAtOrigin(testing_support::Harness& h) {
    h.pressAt({0.0f, -0.3f});
    h.step();
    h.moveTo({0.0f, 0.0f});
    h.step();
}

// The values are read after the level has started and a few frames have run, so they are the ones
// in force when a test begins. Later tests build on them: the spacing of 0.1 decides which points
// are taken, and a cloneNumber of 0 is why the first stroke is named Drawing0.
TEST_F(DrawingScene, StartSetUpFixesTheDrawingValues) {
    const DrawingManager& m = manager();
    const platform::Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    EXPECT_EQ(m.colorStart, grey);
    EXPECT_EQ(m.colorEnd, grey);
    EXPECT_FLOAT_EQ(m.verticesDistance, 0.1f);
    EXPECT_FLOAT_EQ(m.lifeTime, 2.0f);
    EXPECT_FALSE(m.fixedPosition);
    EXPECT_TRUE(m.isPermanent);
    EXPECT_EQ(m.massCenterPrecision, 100);
    EXPECT_EQ(m.colliderType, ColliderTypeChoices::Polygon_Collider);
    EXPECT_FALSE(m.showMassCenter);
    EXPECT_FALSE(m.freezeWhileDrawing);
    EXPECT_TRUE(m.dynamicMass);
    EXPECT_FLOAT_EQ(m.gravityScale, 1.0f);
    EXPECT_EQ(m.posCount, 0);
    EXPECT_EQ(DrawingManager::cloneNumber, 0);
    EXPECT_FLOAT_EQ(m.widthStart, Adjustment::instance->lineThickness);
    EXPECT_FLOAT_EQ(m.widthEnd, Adjustment::instance->lineThickness);
    const int onDraw = engine().layers().nameToLayer("OnDraw");
    // Two objects that are both on the OnDraw layer must not collide with each other.
    EXPECT_TRUE(engine().physics().getIgnoreLayerCollision(onDraw, onDraw));
    EXPECT_TRUE(m.mousePointer);
}

TEST_F(DrawingScene, TapMakesOneGreyDotAndReleasesTheBall) {
    harness->tap({0.4f, 0.2f});
    ASSERT_EQ(dots().size(), 1u);
    EXPECT_TRUE(strokes().empty());
    EXPECT_EQ(manager().newVerticies.size(), 1u) << "the placeholder stays";
    GameObject& dot = *dots().front();
    EXPECT_NEAR(dot.transform().position().x, 0.4f, 1e-3f);
    EXPECT_NEAR(dot.transform().position().y, 0.2f, 1e-3f);
    EXPECT_EQ(dot.getComponent<platform::SpriteRenderer>()->color(), manager().colorStart);
    auto* body = dot.getComponent<Rigidbody2D>();
    const float area = dot.getComponent<platform::CircleCollider2D>()->area();
    EXPECT_GT(area, 0.0f);
    EXPECT_NEAR(body->mass(), area * Adjustment::instance->lineMass, 1e-6f) << "auto mass times lineMass";
    // The mass is the automatic one multiplied by lineMass, so auto mass has to be off for the
    // scaled value to stay.
    EXPECT_FALSE(body->useAutoMass());
    EXPECT_EQ(dot.getComponent<platform::Collider2D>()->sharedMaterial(), manager().material);
    EXPECT_TRUE(ballReleased());
}

// The two grounds for refusing a touch down that are tested here: the press lies on a collider, or
// a finger is over an interface panel.
enum class Refusal { OnACollider, FingerOverInterface };

class RefusedTouchDown : public DrawingScene, public testing::WithParamInterface<Refusal> {};

TEST_P(RefusedTouchDown, EmptiesThePointsAndMakesNothing) {
    const Vector2 at{0.5f, 0.5f};
    harness->tap({-0.8f, -0.8f});  // an earlier allowed touch leaves its placeholder behind
    ASSERT_FALSE(manager().newVerticies.empty());
    // The earlier tap has already cleared this flag. It is set again so that the last check can
    // tell whether the refused touch released the ball.
    GameController::instance->isFirstTouchUp = true;
    if (GetParam() == Refusal::OnACollider) {
        wall(at, {0.6f, 0.6f});
        harness->step();
        harness->tap(at);
    } else {
        // A touch screen: the finger is over a panel while the mouse pointer is not.
        auto& panel = engine().createObject("Panel").addComponent<platform::UIElement>();
        const Vector2 screen = harness->toScreen(at);
        // The panel is 100 by 100 in screen units with the finger at its centre. The mouse press
        // at (-1, 0) lies outside it, so the refusal has to come from the touch.
        panel.setScreenRect({screen.x - 50.0f, screen.y - 50.0f, 100.0f, 100.0f});
        // The touch and the mouse press are both scripted before the step, so the scene meets them
        // in the same frame.
        engine().input().scriptTouch(0, platform::TouchPhase::Began, screen);
        harness->pressAt({-1.0f, 0.0f});
        harness->step();
        engine().input().scriptTouch(0, platform::TouchPhase::Ended, screen);
        harness->releaseAt({-1.0f, 0.0f});
        harness->step();
    }
    EXPECT_TRUE(manager().newVerticies.empty());
    EXPECT_EQ(dots().size(), 1u) << "only the earlier tap's dot";
    EXPECT_TRUE(strokes().empty());
    EXPECT_FALSE(ballReleased());
}

// The lambda gives the cases readable names; GoogleTest takes only letters, digits and underscores
// there.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedTouchDown,
                         testing::Values(Refusal::OnACollider, Refusal::FingerOverInterface),
                         [](const testing::TestParamInfo<Refusal>& info) {
                             return info.param == Refusal::OnACollider ? "OnACollider"
                                                                       : "FingerOverInterface";
                         });

TEST_F(DrawingScene, MovingOffAColliderBeginsAStrokeOnFreeGround) {
    // The wall covers x from -0.3 to 0.3, so the move to 0.2 is still on it and the move to 0.8 is
    // the first to reach free ground.
    wall({0.0f, 0.0f}, {0.6f, 0.6f});
    harness->step();
    harness->pressAt({0.0f, 0.0f});
    harness->step();
    harness->moveTo({0.2f, 0.0f});
    harness->step();
    EXPECT_TRUE(manager().newVerticies.empty()) << "still on the collider";
    EXPECT_TRUE(strokes().empty());
    harness->moveTo({0.8f, 0.0f});
    harness->step();
    ASSERT_EQ(strokes().size(), 1u);
    EXPECT_EQ(strokes().front()->name(), "Drawing0");
    ASSERT_EQ(manager().newVerticies.size(), 1u);
    EXPECT_NEAR(manager().newVerticies[0].x, 0.8f, 1e-4f)
        << "the first point is where the finger reached free ground";
    harness->moveTo({1.6f, 0.0f});
    // The pointer trails the finger, so it needs these frames to cover the 0.8 units and leave
    // more than one point; a stroke of one point would end as a dot.
    harness->step(20);
    harness->releaseAt({1.6f, 0.0f});
    harness->step();
    GameObject& stroke = *strokes().front();
    EXPECT_EQ(stroke.layer(), engine().layers().nameToLayer("Drawing"));
    EXPECT_EQ(stroke.getComponent<Rigidbody2D>()->bodyType(), Rigidbody2D::BodyType::Dynamic);
    EXPECT_TRUE(ballReleased());
}

TEST_F(DrawingScene, AStrokeOfOnePointBecomesADotAndGivesItsNumberBack) {
    harness->pressAt({0.0f, 0.0f});
    harness->step();
    // This one move creates the stroke with its first point, and the release follows at the same
    // place before a second point can be taken.
    harness->moveTo({0.3f, 0.0f});
    harness->step();
    ASSERT_EQ(strokes().size(), 1u);
    harness->releaseAt({0.3f, 0.0f});
    harness->step();
    EXPECT_TRUE(strokes().empty());
    ASSERT_EQ(dots().size(), 1u);
    EXPECT_EQ(dots().front()->transform().position().xy(), pointer().transform().position().xy())
        << "the dot sits at the pointer";
    // The number is given back, so the stroke drawn below is named Drawing0 again and not
    // Drawing1.
    EXPECT_EQ(DrawingManager::cloneNumber, 0);
    // A single point gives no segment, so a direction or a weighted mean worked out from segments
    // would divide by zero. The outline and the centre of mass must stay finite all the same.
    for (Vector2 v : manager().newVerticies2) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    EXPECT_TRUE(std::isfinite(manager().centerOfMass.x) && std::isfinite(manager().centerOfMass.y));
    drawSettled({{0.0f, -1.0f}, {0.3f, -1.0f}, {0.9f, -1.0f}});
    ASSERT_EQ(strokes().size(), 1u);
    EXPECT_EQ(strokes().front()->name(), "Drawing0");
}

TEST_F(DrawingScene, APointExactlyVerticesDistanceAwayIsNotTaken) {
    beginAtOrigin(*harness);
    ASSERT_EQ(manager().newVerticies.size(), 1u);
    const Vector2 first = manager().newVerticies[0];
    const Vector2 atDistance{first.x + 0.1f, first.y};
    // The spacing is set to the distance as computed from these two points, not to a literal 0.1,
    // because rounding could leave them slightly more or less than 0.1 apart. This way the rule is
    // tested at exact equality.
    manager().verticesDistance = Vector2::distance(first, atDistance);
    pinPointer(atDistance);
    harness->step(3);
    EXPECT_EQ(manager().newVerticies.size(), 1u);
    // nextafter gives the smallest float above that x, so the pointer moves by the least possible
    // step. That is enough for the point to be taken, which shows that the distance must be
    // greater than the spacing and not merely equal to it.
    pinPointer({std::nextafter(atDistance.x, 1.0f), first.y});
    harness->step();
    EXPECT_EQ(manager().newVerticies.size(), 2u);
    // posCount is the index of the newest point, one less than the number of points on the line.
    EXPECT_EQ(manager().posCount, 1);
    EXPECT_EQ(manager().pathLineRenderer->positionCount(), 2);
}

TEST_F(DrawingScene, LiveOutlineOffsetsTheNewestPointStraightUp) {
    manager().widthStart = 0.1f;
    manager().widthEnd = 0.3f;
    beginAtOrigin(*harness);
    const Vector2 p0 = manager().newVerticies[0];
    // The segment rises at 45 degrees on purpose. On a level segment the perpendicular is itself
    // vertical, and a straight-up offset could not be told from a perpendicular one.
    const Vector2 p1{p0.x + 0.3f, p0.y + 0.3f};
    pinPointer(p1);
    harness->step();
    ASSERT_EQ(manager().newVerticies.size(), 2u);
    const auto& outline = manager().newVerticies2;
    ASSERT_EQ(outline.size(), 4u);
    // The sine and cosine of 45 degrees, about 0.7071, which makes o0 about (0.035, -0.035).
    const float h = std::sqrt(0.5f);
    const Vector2 o0{0.05f * h, -0.05f * h};  // perpendicular to the segment, widthStart / 2
    // The list goes from the newest point back to the first with the offsets subtracted, then
    // forward again with them added. With p0 at the origin the newest point gives (0.3, 0.15) and
    // (0.3, 0.45), half of widthEnd below and above it.
    const Vector2 expected[] = {{p1.x, p1.y - 0.15f}, p0 - o0, p0 + o0, {p1.x, p1.y + 0.15f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(outline[i].x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(outline[i].y, expected[i].y, 1e-5f) << i;
    }
    EXPECT_EQ(manager().pathPolygonCollider->getPath(0), outline);
    EXPECT_TRUE(manager().pathPolygonCollider->isTrigger()) << "a stroke being drawn does not collide";
    EXPECT_EQ(manager().pathRigidbody->bodyType(), Rigidbody2D::BodyType::Kinematic);
}

// What lies across the segment from (-0.6, 0) to (1.4, 0) at x = 0.4.
enum class Crossing { Obstacle, Dot, Target, Stroke };

// Runs the same level stroke in each case against a different thing placed across its way.
class CrossingSegment : public DrawingScene, public testing::WithParamInterface<Crossing> {
protected:
    void placeInTheWay() {
        switch (GetParam()) {
            case Crossing::Obstacle:
                wall({0.4f, 0.0f}, {0.2f, 1.0f});
                break;
            case Crossing::Dot:
                harness->tap({0.4f, 0.0f});
                // The dot is a body of its own; made static, it cannot move off the line before
                // the stroke gets there.
                dots().front()->getComponent<Rigidbody2D>()->setBodyType(Rigidbody2D::BodyType::Static);
                break;
            case Crossing::Target: {
                harness->stepSeconds(2.1);  // the target shows after two seconds
                GameObject& target = GameController::instance->currentLevel->target->gameObject();
                target.transform().setPosition({0.4f, 0.0f, 0.0f});
                break;
            }
            case Crossing::Stroke:
                // With fixedPosition the upright stroke turns static on release, so it still lies
                // across y = 0 when the second stroke is drawn.
                manager().fixedPosition = true;
                drawSettled({{0.4f, -1.0f}, {0.4f, -0.8f}, {0.4f, 0.0f}, {0.4f, 0.8f}}, 15);
                break;
        }
        harness->step();
    }
};

TEST_P(CrossingSegment, IsRefusedOnlyByObjectsThatAreNotStrokesOrTheTarget) {
    placeInTheWay();
    const bool refused = GetParam() == Crossing::Obstacle || GetParam() == Crossing::Dot;
    // In the Stroke case one stroke already exists, so the check below counts from here and not
    // from zero.
    const int strokesBefore = static_cast<int>(strokes().size());
    harness->pressAt({-0.8f, 0.0f});
    harness->step();
    // The finger goes from -0.6 to 1.35 in fourteen moves. The limit of 1.45 lies between 1.35 and
    // the next value, 1.5, so rounding in the repeated additions cannot add or drop a move.
    for (float x = -0.6f; x <= 1.45f; x += 0.15f) {
        harness->moveTo({x, 0.0f});
        harness->step(8);
    }
    ASSERT_EQ(static_cast<int>(strokes().size()), strokesBefore + 1);
    const Vector2 last = manager().newVerticies.back();
    const auto* block = manager().blockLine.get();
    if (refused) {
        // The obstacle covers x from 0.3 to 0.5, so the last point taken has to lie before its
        // near side.
        EXPECT_LT(last.x, 0.3f) << "no point beyond the obstacle";
        ASSERT_TRUE(block->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(block->getPosition(0).x, last.x);
        EXPECT_FLOAT_EQ(block->getPosition(0).y, last.y);
        EXPECT_NEAR(block->getPosition(1).x, 1.35f, 0.01f) << "the block line reaches the finger";
        EXPECT_NEAR(block->getPosition(1).y, 0.0f, 1e-3f);
    } else {
        // The finger stops at 1.35 and the newest point may lag it by the spacing of 0.1, so 1.2
        // leaves a little room for the trailing pointer.
        EXPECT_GT(last.x, 1.2f);
        EXPECT_FALSE(block->gameObject().activeSelf());
    }
    harness->releaseAt({1.35f, 0.0f});
    harness->step();
    EXPECT_FALSE(block->gameObject().activeSelf()) << "the release hides the block line";
}

INSTANTIATE_TEST_SUITE_P(Cases, CrossingSegment,
                         testing::Values(Crossing::Obstacle, Crossing::Dot, Crossing::Target,
                                         Crossing::Stroke),
                         [](const testing::TestParamInfo<Crossing>& info) {
                             switch (info.param) {
                                 case Crossing::Obstacle:
                                     return "Obstacle";
                                 case Crossing::Dot:
                                     return "Dot";
                                 case Crossing::Target:
                                     return "Target";
                                 case Crossing::Stroke:
                                     return "Stroke";
                             }
                             // No case gets here; the line gives the lambda a return value on
                             // every path.
                             return "Unknown";
                         });

TEST_F(DrawingScene, ARefusedStrokeGoesOnFromItsLastPointOnceThePathIsFree) {
    // The wall covers x from 0.3 to 0.5 and y from 0 to 1. The finger enters it at (0.4, 0.3),
    // where the stroke is refused, then drops to (0.4, -0.3), which a straight line from (0, 0)
    // reaches without touching the wall.
    wall({0.4f, 0.5f}, {0.2f, 1.0f});
    harness->step();
    drawSettled({{-0.6f, 0.0f},
                 {-0.3f, 0.0f},
                 {-0.15f, 0.0f},
                 {0.0f, 0.0f},
                 {0.4f, 0.3f},
                 {0.4f, -0.3f},
                 {0.8f, -0.3f}},
                12);
    const auto& points = manager().newVerticies;
    // The last entry is the pointer position added at the release, not a point accepted while
    // drawing, so this loop and the check after it leave it out.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const Vector2 a = points[i - 1], b = points[i];
        bool throughWall = false;
        // Each segment is sampled at 101 places from end to end. The comparisons are strict, so a
        // point lying exactly on the wall's edge does not count as inside.
        for (int k = 0; k <= 100; ++k) {
            const Vector2 p = a + (b - a) * (static_cast<float>(k) / 100.0f);
            throughWall = throughWall || (p.x > 0.3f && p.x < 0.5f && p.y > 0.0f && p.y < 1.0f);
        }
        EXPECT_FALSE(throughWall) << "segment " << i << " crosses the wall " << a.x << "," << a.y << " "
                                  << b.x << "," << b.y;
    }
    EXPECT_GT(points[points.size() - 2].x, 0.6f) << "the stroke went on under the wall";
}

TEST_F(DrawingScene, ReleasingOverTheInterfaceLeavesNoHalfDrawnStroke) {
    auto& bar = engine().createObject("TopBar").addComponent<platform::UIElement>();
    const Vector2 screenTop = harness->toScreen({0.0f, 2.0f});
    // The bar covers the full width of the 1080 by 1920 screen from world height 2 to the top, so
    // the release at y = 2.5 falls on it while the moves up to 1.5 stay below.
    bar.setScreenRect({0.0f, screenTop.y, 1080.0f, 1920.0f - screenTop.y});
    harness->pressAt({0.0f, 0.0f});
    harness->step();
    for (float y = 0.15f; y < 1.6f; y += 0.15f) {
        harness->moveTo({0.0f, y});
        harness->step(4);
    }
    harness->moveTo({0.0f, 2.5f});
    harness->step();
    harness->releaseAt({0.0f, 2.5f});
    harness->step();
    ASSERT_EQ(strokes().size(), 1u);
    GameObject& first = *strokes().front();
    EXPECT_EQ(first.getComponent<Rigidbody2D>()->bodyType(), Rigidbody2D::BodyType::Kinematic)
        << "a release over the interface runs no handler";
    drawSettled({{-1.0f, -1.0f}, {-0.7f, -1.0f}, {-0.3f, -1.0f}});
    ASSERT_EQ(strokes().size(), 2u);
    // The stroke left behind is finished once the next one is drawn: it becomes dynamic and stops
    // being a trigger, as after an ordinary release.
    EXPECT_EQ(first.getComponent<Rigidbody2D>()->bodyType(), Rigidbody2D::BodyType::Dynamic);
    EXPECT_FALSE(first.getComponent<platform::PolygonCollider2D>()->isTrigger());
    EXPECT_GE(strokes().back()->getComponent<platform::LineRenderer>()->positionCount(), 3)
        << "the next stroke starts from its own first point";
}

TEST_F(DrawingScene, APressThatBeganOnTheInterfaceDrawsNothing) {
    auto& bar = engine().createObject("TopBar").addComponent<platform::UIElement>();
    const Vector2 screenTop = harness->toScreen({0.0f, 2.0f});
    bar.setScreenRect({0.0f, screenTop.y, 1080.0f, 1920.0f - screenTop.y});
    // The press at y = 2.5 is on the bar, but the later points are on free ground. Unlike a press
    // on a collider, which may begin a stroke after moving off, this one stays without effect
    // until it is released.
    drawSettled({{0.0f, 2.5f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {0.5f, 0.0f}});
    EXPECT_TRUE(strokes().empty());
    EXPECT_TRUE(dots().empty());
    EXPECT_FALSE(ballReleased());
}

}  // namespace
}  // namespace drawing_test
