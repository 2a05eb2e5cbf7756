// Target and hinge joints, and joints whose bodies go away first.
#include <box2d/b2_body.h>

#include "PhysicsScene.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/TargetJoint2D.h"

namespace physics_test {
namespace {

class Joints : public PhysicsScene {};

TEST_F(Joints, TargetJointPullsItsBodyToTheTargetAndFollowsIt) {
    Rigidbody2D& b = ball("Pointer", {0, 0});
    auto& joint = b.gameObject().addComponent<TargetJoint2D>();
    EXPECT_FLOAT_EQ(joint.frequency(), 5.0f);
    EXPECT_FLOAT_EQ(joint.dampingRatio(), 0.7f);
    frames(30);
    EXPECT_LT(Vector2::distance(b.position(), {0, 0}), 0.05f);  // the default target is where it started
    joint.setTarget({3, 2});
    frames(120);
    EXPECT_LT(Vector2::distance(b.position(), {3, 2}), 0.05f);
    joint.setTarget({-1, 4});
    frames(120);
    EXPECT_LT(Vector2::distance(b.transform().position().xy(), {-1, 4}), 0.05f);
}

TEST_F(Joints, TargetJointSpringFollowsTheBodyMass) {
    // A heavier body must track just as well: stiffness is derived from the mass.
    Rigidbody2D& b = ball("Heavy", {0, 0});
    b.setMass(20.0f);
    auto& joint = b.gameObject().addComponent<TargetJoint2D>();
    joint.setMaxForce(100000.0f);
    joint.setTarget({2, 0});
    frames(120);
    EXPECT_LT(Vector2::distance(b.position(), {2, 0}), 0.05f);
}

TEST_F(Joints, HingeToTheWorldKeepsItsAnchorWhileTheBodySwings) {
    GameObject& o = object("Plank", {1, 0});
    auto& rb = o.addComponent<Rigidbody2D>();
    o.addComponent<BoxCollider2D>().setSize({2, 0.2f});
    auto& hinge = o.addComponent<HingeJoint2D>();
    hinge.setAnchor({-1, 0});  // the plank's left end, at world (0, 0)
    hinge.setConnectedBody(nullptr);
    EXPECT_EQ(hinge.connectedAnchor(), (Vector2{0, 0}));
    for (int i = 0; i < 180; ++i) {
        frames(1);
        const b2Vec2 end = rb.body()->GetWorldPoint(b2Vec2(-1, 0));
        ASSERT_LT(end.Length(), 0.02f) << "frame " << i;
    }
    EXPECT_LT(rb.position().y, -0.5f);  // it swung down
}

TEST_F(Joints, PinHoldsAnotherBodyAtThePinsPlace) {
    // A pin object with a static body of its own holds a dynamic obstacle by the obstacle's corner.
    GameObject& obstacle = object("Obstacle", {0.5f, -0.5f});
    auto& rb = obstacle.addComponent<Rigidbody2D>();
    rb.setDrag(1.0f);
    rb.setAngularDrag(1.0f);
    obstacle.addComponent<BoxCollider2D>();
    GameObject& pin = object("Pin", {0, 0});
    pin.addComponent<Rigidbody2D>().setBodyType(Rigidbody2D::BodyType::Static);
    auto& hinge = pin.addComponent<HingeJoint2D>();
    hinge.setConnectedBody(&rb);
    EXPECT_EQ(hinge.connectedAnchor(), (Vector2{-0.5f, 0.5f}));
    frames(600);
    const b2Vec2 corner = rb.body()->GetWorldPoint(b2Vec2(-0.5f, 0.5f));
    EXPECT_LT(corner.Length(), 0.02f);
    EXPECT_NEAR(rb.position().x, 0.0f, 0.05f);  // hangs straight below the pin
    EXPECT_NEAR(rb.position().y, -std::sqrt(0.5f), 0.05f);
}

TEST_F(Joints, BodiesDestroyedBeforeTheirJointsLeaveTheJointsEmpty) {
    GameObject& obstacle = object("Obstacle", {1, 0});
    auto& rb = obstacle.addComponent<Rigidbody2D>();
    obstacle.addComponent<BoxCollider2D>();
    GameObject& pin = object("Pin", {0, 0});
    auto& hinge = pin.addComponent<HingeJoint2D>();
    hinge.setConnectedBody(&rb);
    Rigidbody2D& pointer = ball("Pointer", {3, 3});
    GameObject& pointerObject = pointer.gameObject();
    auto& target = pointerObject.addComponent<TargetJoint2D>();
    frames(2);
    ASSERT_NE(hinge.joint(), nullptr);
    ASSERT_NE(target.joint(), nullptr);

    engine.destroyImmediate(obstacle);
    pointerObject.removeComponentImmediate(pointer);
    EXPECT_EQ(hinge.joint(), nullptr);
    EXPECT_EQ(hinge.connectedBody(), nullptr);
    EXPECT_EQ(target.joint(), nullptr);
    frames(3);  // the hinge does not fall back to holding the world
    EXPECT_EQ(hinge.joint(), nullptr);

    // A body disabled and enabled again gets its joint back.
    auto& again = pointerObject.addComponent<Rigidbody2D>();
    frames(1);
    EXPECT_NE(target.joint(), nullptr);
    again.setEnabled(false);
    EXPECT_EQ(target.joint(), nullptr);
    again.setEnabled(true);
    frames(1);
    EXPECT_NE(target.joint(), nullptr);
}

}  // namespace
}  // namespace physics_test
