// What the player sees of the play scene: the ball at its marker and the target's place from the first
// frame (the target itself joins after its reveal), on the paper background inside the edges' frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/GameController.h"
#include "level/Character.h"
#include "level/Level.h"
#include "level/PlayArea.h"
#include "level/Target.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "scenes/Art.h"
#include "support/Harness.h"
#include "support/LevelFixture.h"
#include "ui/GameUIController.h"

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

// Pixels of the target's green within a unit of `at`.
int targetPixels(const platform::Texture& frame, const platform::Camera& camera, platform::Vector3 at) {
    const platform::Vector3 low = camera.worldToScreenPoint(at - platform::Vector3{1.0f, 1.0f, 0.0f});
    const platform::Vector3 high = camera.worldToScreenPoint(at + platform::Vector3{1.0f, 1.0f, 0.0f});
    int count = 0;
    for (int y = std::max(0, static_cast<int>(low.y)); y < std::min(frame.height(), static_cast<int>(high.y)); ++y)
        for (int x = std::max(0, static_cast<int>(low.x)); x < std::min(frame.width(), static_cast<int>(high.x)); ++x)
            if (near(frame.getPixel(x, y), Art::kTarget)) ++count;
    return count;
}

TEST_F(PlaySceneRender, BallAndTheTargetsPlaceShowFromTheFirstFrame) {
    harness.step();
    const Level& level = *GameController::instance->currentLevel;
    const platform::Camera& camera = *platform::Camera::main(harness.engine());
    const platform::Vector3 ball = level.character->transform().position();
    const platform::Vector3 target = level.target->transform().position();
    platform::Texture frame = harness.capture();
    EXPECT_TRUE(near(pixelAt(frame, ball), Art::kBall));
    EXPECT_TRUE(near(pixelAt(frame, {0.0f, 2.8f, 0.0f}), Art::kPaper)) << "the background is paper, below the HUD";
    const platform::Color below = pixelAt(frame, {0.0f, level.placedY() + PlayArea::kBottom - 0.05f, 0.0f});
    EXPECT_TRUE(near(below, Art::kEdge) || near(below, Art::kEdgeStripe)) << "the bottom edge's frame";
    // A newcomer's first look shows the goal: through the reveal and after it, with no faint moment.
    for (double seconds = 0.0; seconds < 2.6; seconds += 0.25) {
        EXPECT_GT(targetPixels(frame, camera, target), 40) << seconds << " s after the load";
        harness.stepSeconds(0.25);
        frame = harness.capture();
    }
    const platform::Vector3 ring = target + platform::Vector3{0.28f, 0.0f, 0.0f};  // on the ring, as drawn
    EXPECT_TRUE(near(pixelAt(frame, ring), Art::kTarget)) << "the target itself after its reveal";
}

// A result dialog dims the field around its panel, so pieces of the level beside it do not read as tabs
// of the panel.
TEST_F(PlaySceneRender, AResultDialogDimsTheFieldBesideItsPanel) {
    harness.step();
    const auto brightness = [](platform::Color c) { return (c.r + c.g + c.b) / 3.0f; };
    const int x = 6;  // beside the panel, inside the play area
    const int y = harness.engine().screenHeight() / 2;
    const float open = brightness(harness.capture().getPixel(x, y));
    GameUIController::instance->showFailDialog();
    harness.stepSeconds(1.0);
    const float dimmed = brightness(harness.capture().getPixel(x, y));
    EXPECT_LT(dimmed, open - 0.25f) << "the field beside the dialog is as bright as without it";
}

}  // namespace
