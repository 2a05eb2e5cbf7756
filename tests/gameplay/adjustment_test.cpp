// The tuning reaches every collider through the shared materials, and the drawing manager's widths.
#include "gameplay/Adjustment.h"

#include <gtest/gtest.h>

#include "gameplay/DrawingManager.h"
#include "gameplay/GameController.h"
#include "level/Character.h"
#include "level/Level.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "support/Harness.h"
#include "support/LevelFixture.h"

namespace {

using testing_support::Harness;
using testing_support::HarnessDef;
using testing_support::LevelFixture;

// Plays a level, taps once to draw a dot, and compares the friction, bounciness, widths and mass
// scale found in the running scene with the values Adjustment holds. It then changes one friction
// value, calls setConfigure and walks the colliders again. The second walk shows that colliders
// made earlier follow the change through the material they share.
TEST(Adjustment, MaterialsAndWidthsFollowTheTuning) {
    LevelFixture fixture;
    fixture.writeLevel(1, LevelFixture::level(-1.0f, 2.0f, 1.0f, -1.0f));
    Harness harness(HarnessDef{.assets = fixture.assets()});
    harness.playLevel(1);
    harness.stepSeconds(2.1);
    harness.tap({0.0f, 0.0f});  // a dot: a collider with the line material
    Adjustment& a = *Adjustment::instance;
    int lineColliders = 0;
    for (platform::Collider2D* c : harness.engine().findObjectsOfType<platform::Collider2D>()) {
        // Colliders are picked by which material they point to, so one with equal values but
        // another material is passed over.
        if (c->sharedMaterial() != a.linePhysicsMaterial2D) continue;
        ++lineColliders;
        EXPECT_FLOAT_EQ(c->friction(), a.lineFriction);
        EXPECT_FLOAT_EQ(c->bounciness(), a.lineBounciness);
    }
    // Without this count the loop could match nothing and the test would still pass.
    EXPECT_GE(lineColliders, 1);
    const platform::Collider2D& ball =
        *GameController::instance->currentLevel->character->gameObject().getComponent<platform::Collider2D>();
    EXPECT_EQ(ball.sharedMaterial(), a.characterPhysicsMaterial2D);
    EXPECT_FLOAT_EQ(ball.friction(), a.characterFriction);
    EXPECT_FLOAT_EQ(a.drawingManager->widthStart, a.lineThickness);
    EXPECT_FLOAT_EQ(a.drawingManager->widthEnd, a.lineThickness);
    EXPECT_FLOAT_EQ(a.drawingManager->massScale, a.lineMass);

    // No collider is touched directly here: only the tuning value is written and then applied by
    // setConfigure.
    a.lineFriction = 0.9f;
    a.setConfigure();
    harness.step();
    for (platform::Collider2D* c : harness.engine().findObjectsOfType<platform::Collider2D>()) {
        if (c->sharedMaterial() != a.linePhysicsMaterial2D) continue;
        EXPECT_FLOAT_EQ(c->friction(), 0.9f) << "shared";
    }
}

}  // namespace
