// Mass from areas, explicit mass, centre of mass and the inertia Box2D ends up with.
#include <box2d/b2_body.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "platform/physics/HingeJoint2D.h"

namespace physics_test {
namespace {

// Checks the mass, centre and inertia that Rigidbody2D reports against those its Box2D body holds,
// since the two could drift apart. Automatic mass is tested with a table of collider builders, and
// the remaining tests set mass or centre by hand and read them back, some after further steps or a
// change of body type. The last test checks the effect on motion, by letting an off-centre plank
// swing from a hinge until it rests.
class Mass : public PhysicsScene {};

// One way of giving a body its colliders and the total area expected from it, in world units after
// scaling. The name becomes part of the test name, so it must be unique and hold only letters,
// digits and underscores.
struct AreaCase {
    std::string name;
    std::function<void(GameObject&)> build;
    float area;
};

class AutoMass : public Mass, public testing::WithParamInterface<AreaCase> {};

TEST_P(AutoMass, IsDensityOneTimesColliderArea) {
    GameObject& o = object("Body", {1, 2});
    auto& rb = o.addComponent<Rigidbody2D>();
    EXPECT_FLOAT_EQ(rb.mass(), 1.0f);  // the default, auto mass off
    GetParam().build(o);
    // Switched on after the colliders exist and read without a frame, so the mass must be worked
    // out at once.
    rb.setUseAutoMass(true);
    EXPECT_NEAR(rb.mass(), GetParam().area, 1e-4f);
    EXPECT_NEAR(rb.body()->GetMass(), GetParam().area, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, AutoMass,
    testing::Values(AreaCase{"Box2x1",
                             [](GameObject& o) {
                                 o.addComponent<BoxCollider2D>().setSize({2, 1});
                             },
                             2.0f},
                    AreaCase{"Circle", [](GameObject& o) { o.addComponent<CircleCollider2D>(); },
                             kPi * 0.25f},
                    AreaCase{"Triangle",
                             [](GameObject& o) {
                                 // Base 2 and height 2 * 0.8660254, so the area is 0.5 * 2 *
                                 // 1.7320508 = 1.7320508.
                                 o.addComponent<PolygonCollider2D>().setPath(
                                     0, std::vector<Vector2>{
                                            {0, 0.8660254f}, {-1, -0.8660254f}, {1, -0.8660254f}});
                             },
                             1.7320508f},
                    AreaCase{"ScaledBox",
                             [](GameObject& o) {
                                 // The default box is 1 by 1, so this scale makes it 2 * 3 = 6.
                                 o.transform().setLocalScale({2, 3, 1});
                                 o.addComponent<BoxCollider2D>();
                             },
                             6.0f},
                    AreaCase{"ChildColliders",
                             [](GameObject& o) {
                                 // The body's own box gives 1 and the child's 1 * 2 = 2, so
                                 // colliders further down the hierarchy count too.
                                 o.addComponent<BoxCollider2D>();
                                 GameObject& child = o.engine().createObject("Child", &o);
                                 child.transform().setLocalPosition({3, 0, 0});
                                 child.addComponent<BoxCollider2D>().setSize({1, 2});
                             },
                             3.0f}),
    [](const testing::TestParamInfo<AreaCase>& info) { return info.param.name; });

TEST_F(Mass, AutoOnReadOffSetFactorGivesTheScaledAreaMass) {
    GameObject& o = object("Dot", {0, 0});
    auto& rb = o.addComponent<Rigidbody2D>();
    o.addComponent<BoxCollider2D>().setSize({2, 1});
    rb.setUseAutoMass(true);
    const float derived = rb.mass();
    rb.setUseAutoMass(false);
    EXPECT_FLOAT_EQ(rb.mass(), derived);  // switching off keeps the computed mass
    // The derived mass is 2 * 1 = 2, and three times that is the 6 expected below.
    rb.setMass(derived * 3.0f);
    EXPECT_FLOAT_EQ(rb.mass(), 6.0f);
    EXPECT_FLOAT_EQ(rb.body()->GetMass(), 6.0f);
    frames(5);  // every step keeps it
    EXPECT_FLOAT_EQ(rb.body()->GetMass(), 6.0f);
}

TEST_F(Mass, MassSetWhileKinematicTakesEffectWhenDynamic) {
    GameObject& o = object("Stroke", {0, 0});
    auto& rb = o.addComponent<Rigidbody2D>();
    rb.setBodyType(Rigidbody2D::BodyType::Kinematic);
    o.addComponent<BoxCollider2D>().setSize({2, 1});
    // Box2D keeps zero mass for a body that isn't dynamic, so the component has to remember the 12
    // and hand it over when the type changes.
    rb.setMass(12.0f);
    EXPECT_FLOAT_EQ(rb.mass(), 12.0f);
    rb.setBodyType(Rigidbody2D::BodyType::Dynamic);
    EXPECT_FLOAT_EQ(rb.body()->GetMass(), 12.0f);
}

TEST_F(Mass, InertiaFollowsMassAndCentreWithTheBodyFrameShift) {
    GameObject& o = object("Plank", {0, 0});
    auto& rb = o.addComponent<Rigidbody2D>();
    o.addComponent<BoxCollider2D>().setSize({2, 1});
    rb.setMass(4.0f);
    const float plank = 4.0f * (4.0f + 1.0f) / 12.0f;  // m (w² + h²) / 12
    EXPECT_NEAR(rb.inertia(), plank, 1e-4f);
    EXPECT_NEAR(rb.body()->GetInertia(), plank, 1e-4f);  // about the origin = about the centroid here
    EXPECT_EQ(rb.centerOfMass(), (Vector2{0, 0}));

    rb.setCenterOfMass({0.5f, 0.25f});
    EXPECT_EQ(rb.centerOfMass(), (Vector2{0.5f, 0.25f}));
    EXPECT_FLOAT_EQ(rb.body()->GetLocalCenter().x, 0.5f);
    EXPECT_FLOAT_EQ(rb.body()->GetLocalCenter().y, 0.25f);
    // The component reports inertia about the centre of mass, so moving the centre leaves it at 4
    // * 5 / 12 = 1.667.
    EXPECT_NEAR(rb.inertia(), plank, 1e-4f);
    // Box2D's GetInertia is about the body origin, which adds mass times the squared distance to
    // the centre: 4 * (0.5² + 0.25²) = 1.25, for 2.917 in all.
    EXPECT_NEAR(rb.body()->GetInertia(), plank + 4.0f * (0.25f + 0.0625f), 1e-4f);
    frames(3);  // the custom centre survives steps
    EXPECT_FLOAT_EQ(rb.body()->GetLocalCenter().x, 0.5f);
}

TEST_F(Mass, DefaultCentreIsTheAreaCentroid) {
    GameObject& o = object("L", {0, 0});
    auto& rb = o.addComponent<Rigidbody2D>();
    // An L of two unit squares side by side and one on top of the left: centroid (5/6, 5/6).
    o.addComponent<PolygonCollider2D>().setPath(
        0, std::vector<Vector2>{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    // The three squares have centres at x 0.5, 1.5 and 0.5, which average 2.5 / 3 = 5/6; y works
    // out the same way.
    EXPECT_NEAR(rb.centerOfMass().x, 5.0f / 6.0f, 1e-4f);
    EXPECT_NEAR(rb.centerOfMass().y, 5.0f / 6.0f, 1e-4f);
    EXPECT_NEAR(rb.body()->GetLocalCenter().x, 5.0f / 6.0f, 1e-4f);
}

TEST_F(Mass, CentreOfMassDecidesHowAHingedBodyHangs) {
    // A plank pinned at its middle turns until its centre of mass is straight below the pin.
    for (float cx : {0.6f, -0.6f}) {
        GameObject& o = object("Plank", {0, 0});
        auto& rb = o.addComponent<Rigidbody2D>();
        o.addComponent<BoxCollider2D>().setSize({2, 0.2f});
        // The box is symmetric about the pin, so without this offset gravity would have no lever
        // to turn it. The two signs make it swing in opposite directions.
        rb.setCenterOfMass({cx, 0});
        // Drag takes energy out of the swing, so the plank is at rest when it is measured.
        rb.setAngularDrag(1.0f);
        rb.setDrag(1.0f);
        auto& hinge = o.addComponent<HingeJoint2D>();
        hinge.setConnectedBody(nullptr);
        frames(600);
        // The pin is at the world origin and the centre lies 0.6 from it, so at rest the centre is
        // at (0, -0.6).
        const b2Vec2 c = rb.body()->GetWorldCenter();
        EXPECT_NEAR(c.x, 0.0f, 0.02f) << cx;
        EXPECT_NEAR(c.y, -0.6f, 0.02f) << cx;
        // The next plank starts in the same place and would otherwise collide with this one.
        engine.destroyImmediate(o);
    }
}

}  // namespace
}  // namespace physics_test
