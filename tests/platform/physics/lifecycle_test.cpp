// Colliders find their body through the hierarchy and survive components and objects coming and going.
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "PhysicsScene.h"

namespace physics_test {
namespace {

class Lifecycle : public PhysicsScene {};

// Adding a body above a collider takes effect inside addComponent, so the checks after it need no
// frame. Removing one has two stages: the fixtures go at once, and a static body replaces the lost
// one only with the next frame.
TEST_F(Lifecycle, CollidersAttachToTheNearestBodyAndMoveWhenOneIsAddedOrRemoved) {
    GameObject& root = object("Root", {0, 5});
    GameObject& child = engine.createObject("Child", &root);
    child.transform().setLocalPosition({1, 0, 0});
    auto& box = child.addComponent<BoxCollider2D>();
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    ASSERT_EQ(box.fixtures().size(), 1u);
    EXPECT_EQ(box.fixtures()[0]->GetBody()->GetType(), b2_staticBody);

    auto& rb = root.addComponent<Rigidbody2D>();
    EXPECT_EQ(box.attachedRigidbody(), &rb);
    EXPECT_EQ(rb.attachedColliders().size(), 1u);
    EXPECT_EQ(box.fixtures()[0]->GetBody(), rb.body());
    // The child sits at local (1, 0) and its box is the only shape on the body, so the mass centre
    // has x = 1.
    EXPECT_FLOAT_EQ(rb.centerOfMass().x, 1.0f);  // the child's box, in the root's frame
    frames(30);
    EXPECT_LT(root.transform().position().y, 5.0f);  // falls, carrying the child
    EXPECT_TRUE(box.overlapPoint(child.transform().position().xy()));

    root.removeComponentImmediate(rb);
    EXPECT_TRUE(box.fixtures().empty());
    frames(1);  // re-attached to a static body of its own before the next step
    ASSERT_EQ(box.fixtures().size(), 1u);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    EXPECT_EQ(physics().overlapPoint(child.transform().position().xy()), &box);
}

TEST_F(Lifecycle, DisablingRemovesFixturesAndEnablingRestoresThem) {
    BoxCollider2D& wall = box("Wall", {0, 0}, {1, 1});
    struct Toggle {
        const char* name;
        std::function<void(bool)> set;
    };
    // Switching off the component and deactivating its whole object must look the same from
    // outside, so both run through the same checks.
    const Toggle toggles[] = {{"component", [&](bool on) { wall.setEnabled(on); }},
                              {"object", [&](bool on) { wall.gameObject().setActive(on); }}};
    for (const Toggle& t : toggles) {
        t.set(false);
        EXPECT_TRUE(wall.fixtures().empty()) << t.name;
        // Asked before any frame runs, so the fixture must have left the world at once and not at
        // the next step. The query after switching on is just as immediate.
        EXPECT_EQ(physics().overlapPoint({0, 0}), nullptr) << t.name;
        frames(1);
        t.set(true);
        EXPECT_EQ(physics().overlapPoint({0, 0}), &wall) << t.name;
    }
}

TEST_F(Lifecycle, ReParentingUnderABodyMovesTheColliderOntoIt) {
    GameObject& carrier = object("Carrier", {0, 0});
    auto& rb = carrier.addComponent<Rigidbody2D>();
    // Without gravity the set velocity alone moves the carrier: 60 frames are one second, so at 1
    // unit per second the collider goes from x = 3 to 4 and stays at y = 0 for the query below.
    rb.setGravityScale(0.0f);
    BoxCollider2D& loose = box("Loose", {3, 0}, {1, 1});
    loose.gameObject().setParent(&carrier);
    frames(1);
    EXPECT_EQ(loose.attachedRigidbody(), &rb);
    rb.setVelocity({1, 0});
    frames(60);
    EXPECT_NEAR(loose.transform().position().x, 4.0f, 0.02f);
    EXPECT_EQ(physics().overlapPoint({4, 0}), &loose);
}

TEST_F(Lifecycle, GrowingAnOutlineKeepsTheFixturesOfUnchangedPieces) {
    GameObject& stroke = object("Stroke", {0, 0});
    stroke.addComponent<Rigidbody2D>().setBodyType(Rigidbody2D::BodyType::Kinematic);
    auto& poly = stroke.addComponent<PolygonCollider2D>();
    std::vector<Vector2> outline{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    poly.setPath(0, outline);
    // The list holds pointers, so the later comparisons ask for the very same fixtures and not
    // merely for equal shapes.
    const std::vector<b2Fixture*> before = poly.fixtures();
    poly.setPath(0, outline);
    EXPECT_EQ(poly.fixtures(), before);  // same outline, same fixtures

    poly.setPathCount(2);
    poly.setPath(1, std::vector<Vector2>{{3, 0}, {4, 0}, {4, 1}});
    ASSERT_EQ(poly.fixtures().size(), before.size() + 1);
    EXPECT_NE(std::find(poly.fixtures().begin(), poly.fixtures().end(), before[0]), poly.fixtures().end());
    // The unit square gives 1 and the triangle half of 1 x 1, together 1.5.
    EXPECT_NEAR(poly.area(), 1.5f, 1e-5f);
    // An empty path takes its piece away even though the path count stays at 2.
    poly.setPath(1, std::vector<Vector2>{});
    EXPECT_EQ(poly.fixtures(), before);
}

// A body that is not simulated keeps its pieces but meets nothing and no query finds it; pieces added
// meanwhile enter the broad-phase with the others when it is simulated again. So do the component's
// own settings: set before the body exists, the flag holds once it does.
TEST_F(Lifecycle, ABodyNotSimulatedLeavesTheBroadPhaseWithItsPiecesAndComesBackWhole) {
    GameObject& shelf = object("Shelf", {0, 0});
    auto& rb = shelf.addComponent<Rigidbody2D>();
    rb.setBodyType(Rigidbody2D::BodyType::Kinematic);
    auto& poly = shelf.addComponent<PolygonCollider2D>();
    poly.setPath(0, std::vector<Vector2>{{-2, -0.2f}, {2, -0.2f}, {2, 0.2f}, {-2, 0.2f}});
    rb.setSimulated(false);
    poly.setPathCount(2);
    // Made while the body is not simulated. The point (-1.9, 0.5) queried further down lies only
    // in this piece, so it tells whether pieces added meanwhile come back too.
    poly.setPath(1, std::vector<Vector2>{{-2, 0.2f}, {-1.8f, 0.2f}, {-1.8f, 1}, {-2, 1}});
    ASSERT_EQ(poly.fixtures().size(), 2u);
    EXPECT_EQ(physics().overlapPoint({0, 0}), nullptr);
    EXPECT_TRUE(physics().raycastAll({0, 2}, {0, -1}, 4).empty());
    // This asks the collider's own pieces, unlike the two world queries above.
    EXPECT_TRUE(poly.overlapPoint({0, 0})) << "the pieces are still there";
    Rigidbody2D& falling = ball("Ball", {0, 1.5f}, 0.2f);
    // 45 frames are 0.75 s, a fall of about 0.5 * 9.81 * 0.5625 = 2.8 from y = 1.5, well past the
    // shelf.
    frames(45);
    EXPECT_LT(falling.position().y, 0.0f) << "falls through";

    falling.transform().setPosition({0, 1.5f, 0});
    // The speed from the first fall has to be cleared as well, or the second drop would begin at
    // some 7 units per second.
    falling.setVelocity({0, 0});
    rb.setBodyType(Rigidbody2D::BodyType::Static);
    rb.setSimulated(true);
    EXPECT_EQ(physics().overlapPoint({-1.9f, 0.5f}), &poly);
    frames(90);
    // The shelf's top at 0.2 plus the ball's radius of 0.2.
    EXPECT_NEAR(falling.position().y, 0.4f, 0.02f) << "rests on the shelf";

    GameObject& late = object("Late", {5, 0});
    auto& lateBody = late.addComponent<Rigidbody2D>();
    lateBody.setSimulated(false);
    late.addComponent<BoxCollider2D>().setSize({1, 1});
    // Disabling and enabling makes a new body, so the flag has to be kept by the component and
    // applied again.
    lateBody.setEnabled(false);
    lateBody.setEnabled(true);
    EXPECT_EQ(physics().overlapPoint({5, 0}), nullptr) << "a body made again keeps the setting";
}

TEST_F(Lifecycle, DegenerateShapesMakeNoFixtures) {
    GameObject& o = object("Odd", {0, 0});
    auto& rb = o.addComponent<Rigidbody2D>();
    o.addComponent<BoxCollider2D>().setSize({0, 1});
    o.addComponent<CircleCollider2D>().setRadius(0);
    auto& poly = o.addComponent<PolygonCollider2D>();
    poly.setPath(0, std::vector<Vector2>{{0, 0}, {1, 1}, {2, 2}});  // collinear
    auto& tiny = o.addComponent<BoxCollider2D>();
    tiny.setSize({0.001f, 0.001f});  // welded by Box2D's slop
    // Keeps its default size, so only the zero scale below makes it degenerate; the shapes above
    // are already so at full scale.
    auto& flat = o.addComponent<BoxCollider2D>();
    o.transform().setLocalScale({1, 0, 1});  // squashed flat
    frames(2);
    EXPECT_TRUE(flat.fixtures().empty());
    EXPECT_TRUE(tiny.fixtures().empty());
    EXPECT_TRUE(poly.fixtures().empty());
    rb.setUseAutoMass(true);
    // With no fixtures there is no area to take a mass from, so automatic mass ends at its lower
    // limit.
    EXPECT_FLOAT_EQ(rb.mass(), Rigidbody2D::kMinMass);
    o.transform().setLocalScale({1, 1, 1});
    frames(1);
    EXPECT_EQ(flat.fixtures().size(), 1u);
    // Only the default box adds mass here; any other value would mean that one of the degenerate
    // shapes had counted too.
    EXPECT_FLOAT_EQ(rb.mass(), 1.0f);
}

}  // namespace
}  // namespace physics_test
