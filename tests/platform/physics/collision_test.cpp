// Bodies under gravity against the layer matrix, drawn outlines of every kind, body type switches and
// transforms moved by code.
#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "platform/physics/EdgeCollider2D.h"

namespace physics_test {
namespace {

class Collisions : public PhysicsScene {};

TEST_F(Collisions, LayerMatrixLetsABallThroughOnlyWhenTheLayersIgnoreEachOther) {
    for (bool ignore : {false, true}) {
        physics().ignoreLayerCollision(8, 9, ignore);
        EXPECT_EQ(physics().getIgnoreLayerCollision(9, 8), ignore);
        BoxCollider2D& floor = box("Floor", {0, 0}, {4, 0.5f}, 9);
        Rigidbody2D& b = ball("Ball", {0, 1}, 0.25f, 8);
        frames(90);
        if (ignore)
            EXPECT_LT(b.position().y, -1.0f);
        else
            EXPECT_NEAR(b.position().y, 0.25f + 0.25f, 0.02f);
        engine.destroyImmediate(floor.gameObject());
        engine.destroyImmediate(b.gameObject());
    }
}

TEST_F(Collisions, ChangingAnObjectsLayerRefiltersItsContacts) {
    physics().ignoreLayerCollision(8, 9);
    box("Floor", {0, 0}, {4, 0.5f}, 9);
    Rigidbody2D& b = ball("Ball", {0, 1});
    frames(60);
    ASSERT_NEAR(b.position().y, 0.5f, 0.02f);
    b.gameObject().setLayer(8);
    frames(60);
    EXPECT_LT(b.position().y, -1.0f);
}

// A ribbon the way a stroke is outlined: one side forward, the other side back.
std::vector<Vector2> ribbon(const std::vector<Vector2>& line, float width) {
    std::vector<Vector2> left, right;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const Vector2 d = line[std::min(i + 1, line.size() - 1)] - line[i == line.size() - 1 ? i - 1 : i];
        const Vector2 n = Vector2{-d.y, d.x} / d.length() * (width * 0.5f);
        left.push_back(line[i] + n);
        right.insert(right.begin(), line[i] - n);
    }
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

struct Outline {
    std::string name;
    std::vector<Vector2> points;
    Vector2 drop;
    float restMin;  // the ball's centre must stay above this
    float restMax;
};

class DrawnOutlines : public Collisions, public testing::WithParamInterface<Outline> {};

TEST_P(DrawnOutlines, CatchADroppedBallThatComesToRest) {
    const Outline& o = GetParam();
    polygon("Ground", {0, 0}, o.points);
    Rigidbody2D& b = ball("Ball", o.drop, 0.25f);
    b.setAngularDrag(2.0f);  // a ball rolling in a V would otherwise rock for a long time
    float lowest = 10.0f;
    for (int i = 0; i < 300; ++i) {
        frames(1);
        lowest = std::min(lowest, b.position().y);
    }
    EXPECT_GT(lowest, o.restMin - 0.02f);
    EXPECT_LT(b.position().y, o.restMax);
    EXPECT_GT(b.position().y, o.restMin);
    EXPECT_LT(b.velocity().length(), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, DrawnOutlines,
    testing::Values(
        // Concave cup: the ball lands on the inner floor at y = 0.5.
        Outline{"UShape",
                {{-2, 0}, {2, 0}, {2, 2}, {1.5f, 2}, {1.5f, 0.5f}, {-1.5f, 0.5f}, {-1.5f, 2}, {-2, 2}},
                {0.1f, 3},
                0.74f,
                0.77f},
        // Bow tie crossing itself at (0, 0.5): the ball sits in the V above the crossing.
        Outline{"SelfCrossing", {{-2, 0}, {2, 1}, {2, 0}, {-2, 1}}, {0.1f, 3}, 0.6f, 1.0f},
        // A zig-zag stroke with sharp turns: its inner offsets cross each other.
        Outline{"ZigZag",
                ribbon({{-2, 0.8f}, {-1, 0}, {0, 0.8f}, {0.5f, 0}, {1, 0.8f}, {2, 0}}, 0.2f),
                {0.1f, 3},
                0.2f,
                1.2f},
        // A stroke that loops back across itself: the loop stays hollow, its floor holds the ball.
        Outline{"Loop", ribbon({{-2, 0}, {2, 0}, {2, 1}, {0, 1}, {0, -0.5f}}, 0.2f), {1, 0.5f}, 0.2f, 0.4f}),
    [](const testing::TestParamInfo<Outline>& info) { return info.param.name; });

TEST_F(Collisions, SwitchingToDynamicMakesAHeldBodyFall) {
    using Type = Rigidbody2D::BodyType;
    for (Type held : {Type::Kinematic, Type::Static}) {
        Rigidbody2D& b = ball("Ball", {0, 5});
        b.setBodyType(held);
        frames(30);
        EXPECT_FLOAT_EQ(b.position().y, 5.0f);
        b.setBodyType(Type::Dynamic);
        frames(30);
        // Half a second of free fall: about 1.2 m.
        EXPECT_NEAR(b.transform().position().y, 5.0f - 0.5f * 9.81f * 0.25f, 0.1f);
        EXPECT_EQ(b.body()->GetType(), b2_dynamicBody);
        engine.destroyImmediate(b.gameObject());
    }
}

TEST_F(Collisions, MovingTransformsTeleportBodiesAndScalingRebuildsShapes) {
    Rigidbody2D& b = ball("Ball", {0, 0});
    b.setBodyType(Rigidbody2D::BodyType::Kinematic);
    BoxCollider2D& wall = box("Wall", {5, 0}, {1, 1});
    frames(1);
    b.transform().setPosition({2, 3, 0});
    wall.transform().setPosition({-5, 0, 0});
    wall.transform().setLocalScale({2, 4, 1});
    EXPECT_EQ(physics().overlapPoint({2, 3}), nullptr);  // picked up at the next step
    frames(1);
    EXPECT_EQ(physics().overlapPoint({2, 3}), b.gameObject().getComponent<CircleCollider2D>());
    EXPECT_FLOAT_EQ(wall.area(), 8.0f);
    EXPECT_EQ(physics().overlapPoint({-5.9f, 1.9f}), &wall);
    EXPECT_EQ(physics().overlapPoint({5, 0}), nullptr);
}

TEST_F(Collisions, EdgeChainHoldsABallAndDropsTooShortSegments) {
    auto& edge = object("Ground", {0, 0}).addComponent<EdgeCollider2D>();
    const std::vector<Vector2> points{{-3, 1}, {-1, 0}, {-1.001f, 0}, {1, 0}, {3, 1}};
    edge.setPoints(points);
    EXPECT_EQ(edge.fixtures().size(), 3u);
    EXPECT_EQ(edge.area(), 0.0f);
    Rigidbody2D& b = ball("Ball", {0, 2});
    frames(120);
    EXPECT_NEAR(b.position().y, 0.25f, 0.02f);
}

}  // namespace
}  // namespace physics_test
