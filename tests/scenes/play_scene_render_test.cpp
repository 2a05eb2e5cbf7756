// What the player sees of the play scene: the ball at its marker, the target hidden for its first
// two seconds and then drawn, on the paper background.
#include <gtest/gtest.h>

#include "gameplay/GameController.h"
#include "level/Character.h"
#include "level/Level.h"
#include "level/Target.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "scenes/Art.h"
#include "support/Harness.h"
#include "support/LevelFixture.h"

namespace {

using testing_support::Harness;
using testing_support::HarnessDef;
using testing_support::LevelFixture;

// Compares red, green and blue with some tolerance for drawing and ignores alpha.
bool near(platform::Color a, platform::Color b) {
    return std::abs(a.r - b.r) < 0.05f && std::abs(a.g - b.g) < 0.05f && std::abs(a.b - b.b) < 0.05f;
}

class PlaySceneRender : public testing::Test {
protected:
    // The level file has to exist before the harness is told to play it.
    PlaySceneRender() {
        fixture.writeLevel(1, LevelFixture::level(-1.0f, 2.0f, 1.0f, -1.0f));
        harness.playLevel(1);
    }
    platform::Color pixelAt(const platform::Texture& frame, platform::Vector3 world) {
        // Finds the pixel that shows a world position by projecting it through the main camera, so
        // the checks do not depend on the frame size.
        const platform::Vector3 s = platform::Camera::main(harness.engine())->worldToScreenPoint(world);
        return frame.getPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    // Declared before the harness, whose initializer asks it for the assets folder. Members are
    // built in this order and destroyed in reverse, so the fixture also outlives the harness.
    LevelFixture fixture;
    Harness harness{HarnessDef{.width = 216, .height = 384, .render = true, .assets = fixture.assets()}};
};

TEST_F(PlaySceneRender, BallShowsAtOnceAndTheTargetAfterItsReveal) {
    harness.step();
    const Level& level = *GameController::instance->currentLevel;
    const platform::Vector3 ball = level.character->transform().position();
    const platform::Vector3 target = level.target->transform().position();
    platform::Texture frame = harness.capture();
    EXPECT_TRUE(near(pixelAt(frame, ball), Art::kBall));
    EXPECT_TRUE(near(pixelAt(frame, {0.0f, 2.8f, 0.0f}), Art::kPaper)) << "the background is paper, below the HUD";
    EXPECT_TRUE(near(frame.getPixel(1, 1), Art::kEdge)) << "the bottom edge shows at the border";
    // The sample is taken 0.28 to the right of the target's centre, since the target is drawn as a
    // ring.
    const platform::Vector3 ring = target + platform::Vector3{0.28f, 0.0f, 0.0f};  // on the ring, as drawn
    EXPECT_FALSE(near(pixelAt(frame, ring), Art::kTarget)) << "hidden while it is revealed";
    // Goes past the two seconds of hiding with half a second to spare.
    harness.stepSeconds(2.5);
    // The first capture shows an earlier moment, so a new one is needed for the second check.
    frame = harness.capture();
    EXPECT_TRUE(near(pixelAt(frame, ring), Art::kTarget));
}

}  // namespace
