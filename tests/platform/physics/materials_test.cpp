// Shared physics materials: one change reaches every collider using it, running contacts included, and
// friction and bounciness act the way Box2D mixes them.
#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <cmath>
#include <memory>

#include "PhysicsScene.h"

namespace physics_test {
namespace {

// Checks that PhysicsMaterial2D values reach Box2D fixtures and contacts and that they change how
// bodies move. The first test edits a material shared by two colliders while one of them rests on
// a floor, then inspects the fixtures and the live contact after one step. The other two run small
// simulations, a dropped ball and a box on a slope, with values on either side of the behaviour
// they look for.
class Materials : public PhysicsScene {};

TEST_F(Materials, ChangeReachesEveryColliderAndRunningContactAtTheNextStep) {
    auto shared = std::make_shared<PhysicsMaterial2D>("line", 0.4f, 0.0f);
    auto other = std::make_shared<PhysicsMaterial2D>("ground", 0.9f, 0.2f);
    BoxCollider2D& floor = box("Floor", {0, 0}, {6, 0.5f});
    floor.setSharedMaterial(other);
    Rigidbody2D& b = ball("Ball", {0, 0.6f});
    auto* circle = b.gameObject().getComponent<CircleCollider2D>();
    circle->setSharedMaterial(shared);
    BoxCollider2D& crate = box("Crate", {2, 0.8f}, {0.5f, 0.5f});
    crate.gameObject().addComponent<Rigidbody2D>();
    crate.setSharedMaterial(shared);
    frames(60);
    ASSERT_NE(b.body()->GetContactList(), nullptr);

    shared->setFriction(0.1f);
    shared->setBounciness(0.5f);
    EXPECT_FLOAT_EQ(circle->friction(), 0.1f);
    frames(1);
    // The casts give both list elements the same type, which the loop needs to deduce its
    // initializer list.
    for (const Collider2D* c :
         {static_cast<const Collider2D*>(circle), static_cast<const Collider2D*>(&crate)}) {
        for (const b2Fixture* f : c->fixtures()) {
            EXPECT_FLOAT_EQ(f->GetFriction(), 0.1f);
            EXPECT_FLOAT_EQ(f->GetRestitution(), 0.5f);
        }
    }
    EXPECT_FLOAT_EQ(floor.fixtures()[0]->GetFriction(), 0.9f);
    // Box2D stores the mixed values in a contact when it is created, and changing a fixture leaves
    // them alone, so a running contact has to be refreshed separately.
    const b2Contact* contact = b.body()->GetContactList()->contact;
    // Friction mixes as a geometric mean, sqrt(0.1 * 0.9) = 0.3, and restitution as the larger
    // value, max(0.5, 0.2) = 0.5.
    EXPECT_FLOAT_EQ(contact->GetFriction(), std::sqrt(0.1f * 0.9f));
    EXPECT_FLOAT_EQ(contact->GetRestitution(), 0.5f);
}

TEST_F(Materials, BouncinessDecidesWhetherADroppedBallRebounds) {
    struct Case {
        float bounciness;
        float minRebound;
        float maxRebound;
    };
    // Height goes with the square of speed, so keeping 0.8 of the speed returns about 0.64 of the
    // drop.
    for (const Case& c : {Case{0.0f, 0.0f, 0.05f}, Case{0.8f, 1.0f, 2.5f}}) {
        auto material = std::make_shared<PhysicsMaterial2D>("bouncy", 0.4f, c.bounciness);
        BoxCollider2D& floor = box("Floor", {0, 0}, {6, 0.5f});
        Rigidbody2D& b = ball("Ball", {0, 3.25f});
        b.gameObject().getComponent<CircleCollider2D>()->setSharedMaterial(material);
        float lowest = 10.0f, rebound = 0.0f;
        for (int i = 0; i < 150; ++i) {
            frames(1);
            const float y = b.position().y;
            // Each new low clears the rebound, so the fall itself counts for nothing and only the
            // rise after the lowest point is measured.
            if (y < lowest) {
                lowest = y;
                rebound = 0.0f;
            }
            rebound = std::max(rebound, y - lowest);
        }
        EXPECT_GE(rebound, c.minRebound) << c.bounciness;
        EXPECT_LE(rebound, c.maxRebound) << c.bounciness;
        engine.destroyImmediate(floor.gameObject());
        engine.destroyImmediate(b.gameObject());
    }
}

TEST_F(Materials, FrictionHoldsOrReleasesABoxOnASlope) {
    // A 30 degree slope needs a mixed friction above tan 30 = 0.58 to hold a box.
    struct Case {
        float friction;
        bool slides;
    };
    // Both surfaces share the material, so the mixed friction equals its value: 1.0 is above 0.58
    // and 0.1 below.
    for (const Case& c : {Case{1.0f, false}, Case{0.1f, true}}) {
        auto material = std::make_shared<PhysicsMaterial2D>("m", c.friction);
        BoxCollider2D& slope = box("Slope", {0, 0}, {10, 0.5f});
        slope.transform().setRotation(kPi / 6.0f);
        slope.setSharedMaterial(material);
        GameObject& crate = object("Crate", {0, 0.6f});
        crate.transform().setRotation(kPi / 6.0f);
        auto& rb = crate.addComponent<Rigidbody2D>();
        crate.addComponent<BoxCollider2D>().setSharedMaterial(material);
        frames(120);
        // Half a unit leaves room for the crate to settle without counting as a slide.
        EXPECT_EQ(Vector2::distance(rb.position(), {0, 0.6f}) > 0.5f, c.slides) << c.friction;
        engine.destroyImmediate(slope.gameObject());
        engine.destroyImmediate(crate);
    }
}

}  // namespace
}  // namespace physics_test
