// The level root in the play scene: spawning, the screen fit figures, and who counts as reaching
// the target or the edges.
#include "level/Level.h"

#include <gtest/gtest.h>

#include "gameplay/GameController.h"
#include "level/Character.h"
#include "level/Target.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "support/Harness.h"
#include "support/LevelFixture.h"
#include "ui/GameUIController.h"

namespace {

using testing_support::Harness;
using testing_support::HarnessDef;
using testing_support::LevelFixture;

// Checks how a level is set up in the play scene and how the view fits the screen. Each test
// writes a level file into a LevelFixture, starts a Harness on its asset folder, loads the level
// with playLevel and then looks at GameController's current level. The screen tests compare camera
// size and vertical placement for several aspect ratios, both at load and after a resize. The
// others check that character and target are spawned and that missing pictures are reported
// without stopping the load.
struct ScreenFit {
    int width;
    int height;
    float orthographicSize;
    float y;
};

class LevelScreenFit : public testing::TestWithParam<ScreenFit> {};

// The level sits where the aspect rule puts it; the camera shows the rule's top line at the top of the
// screen and widens the rule's view (never narrows it) so the play area clears the banner's strip.
TEST_P(LevelScreenFit, CameraAndPlacementFollowTheAspectRatio) {
    const ScreenFit fit = GetParam();
    LevelFixture fixture;
    fixture.writeLevel(1, LevelFixture::level(-1.0f, 1.0f, 1.0f, -1.0f));
    Harness harness(HarnessDef{.width = fit.width, .height = fit.height, .assets = fixture.assets()});
    harness.playLevel(1);
    const platform::Camera& camera = *platform::Camera::main(harness.engine());
    const Level& level = *GameController::instance->currentLevel;
    EXPECT_FLOAT_EQ(level.transform().position().y, fit.y);
    EXPECT_FLOAT_EQ(GameUIController::instance->eitorEdges->transform().position().y, fit.y);
    EXPECT_GE(camera.orthographicSize(), fit.orthographicSize * (1.0f - 1e-6f));
    const float top = camera.transform().position().y + camera.orthographicSize();
    EXPECT_NEAR(top - fit.y, fit.orthographicSize - fit.y, 1e-4f) << "the rule's top line moved";
}

// The last case, worked through: 1.77 * 887 is about 1569.99, less 105 is 1464.99, a share of
// 0.9331; times 10 and divided by 7.6666665 that is 1.2171, and 5 / 1.2171 gives a size of about
// 4.108. The placement is -10 / 1569.99 * 52.5, about -0.334. The same formula with 1024 / 768
// yields the figures of the third case.
INSTANTIATE_TEST_SUITE_P(
    Screens, LevelScreenFit,
    testing::Values(
        ScreenFit{1080, 1920, 4.1064816f, -0.33328626f}, ScreenFit{1080, 2160, 4.619792f, 0.259301f},
        ScreenFit{768, 1024, 4.2068253f, -0.44391203f},
        // exactly 1.77 takes the shorter-screen branch
        ScreenFit{1000, 1770, 5.0f / (((1.77f * 887.0f - 105.0f) * 10.0f / (1.77f * 887.0f)) / 7.6666665f),
                  (-10.0f / (1.77f * 887.0f)) * (1.77f * 887.0f * 0.5f - (1.77f * 887.0f - 105.0f) * 0.5f)}),
    [](const testing::TestParamInfo<ScreenFit>& info) {
        return "Screen" + std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

// A window resized during play: the view is the one a load at the new size gives, and nothing in the
// world moves (a moved level would shift every body under a ball in flight).
TEST(LevelResize, TheViewFollowsWhileTheLevelStaysPut) {
    LevelFixture fixture;
    fixture.writeLevel(1, LevelFixture::level(-1.0f, 1.0f, 1.0f, -1.0f));
    float loadedSize = 0.0f;
    float loadedBelow = 0.0f;  // how far the level sits below the camera
    {
        Harness loaded(HarnessDef{.width = 768, .height = 1024, .assets = fixture.assets()});
        loaded.playLevel(1);
        loaded.step();
        const platform::Camera& camera = *platform::Camera::main(loaded.engine());
        loadedSize = camera.orthographicSize();
        loadedBelow = GameController::instance->currentLevel->transform().position().y -
                      camera.transform().position().y;
    }
    Harness harness(HarnessDef{.width = 1080, .height = 1920, .assets = fixture.assets()});
    harness.playLevel(1);
    harness.step();
    const Level& level = *GameController::instance->currentLevel;
    const platform::Vector3 placed = level.transform().position();
    const platform::Vector3 ball = level.character->transform().position();

    harness.engine().setScreenSize(768, 1024);
    harness.step();
    const platform::Camera& camera = *platform::Camera::main(harness.engine());
    EXPECT_FLOAT_EQ(camera.orthographicSize(), loadedSize) << "as a load at 768x1024";
    EXPECT_NEAR(level.transform().position().y - camera.transform().position().y, loadedBelow, 1e-5f);
    EXPECT_EQ(level.transform().position(), placed);
    EXPECT_EQ(level.character->transform().position(), ball);
}

class LevelSpawn : public testing::Test {
protected:
    // Runs after the harness member is built, which is early enough: the file is needed only once
    // playLevel loads it.
    LevelSpawn() { fixture.writeLevel(1, LevelFixture::level(-1.0f, 1.5f, 1.2f, -0.5f)); }
    LevelFixture fixture;
    // Uses fixture.assets(), so the fixture must stay declared above it.
    Harness harness{HarnessDef{.assets = fixture.assets()}};
};

TEST_F(LevelSpawn, CharacterAndTargetReplaceTheirMarkers) {
    harness.playLevel(1);
    harness.step();
    const Level& level = *GameController::instance->currentLevel;
    ASSERT_TRUE(level.character);
    ASSERT_TRUE(level.target);
    EXPECT_EQ(level.character->gameObject().name(), "Character");
    EXPECT_EQ(level.target->gameObject().name(), "Target");
    EXPECT_EQ(level.character->gameObject().tag(), "Character");
    // The level root is shifted vertically to fit the screen, so the file's y of 1.5 appears in
    // the world as 1.5 plus that shift; x is not shifted.
    const float y = level.transform().position().y;
    EXPECT_NEAR(level.character->transform().position().x, -1.0f, 1e-5f);
    EXPECT_NEAR(level.character->transform().position().y, 1.5f + y, 1e-5f);
    EXPECT_EQ(harness.engine().find("CharacterPosition"), nullptr);
    EXPECT_EQ(harness.engine().find("TargetPosition"), nullptr);
    EXPECT_EQ(level.target->targetTagName, "Character") << "an empty tag name defaults to the character's";
    EXPECT_FLOAT_EQ(level.character->transform().localScale().x, 0.44f) << "sized by the tuning";
}

}  // namespace

namespace {

TEST(LevelPictures, MissingPicturesAreReportedAndTheLevelStillLoads) {
    LevelFixture fixture;
    fixture.writeLevel(1, R"({"schemaVersion": 1, "character": [0, 1], "target": [1, -1],
        "obstacles": [{"shape": "custom", "position": [0, 0], "picture": "art/nothere"}],
        "hint": {"strokes": [{"picture": "hints/missing"}]}})");
    Harness harness(HarnessDef{.assets = fixture.assets()});
    harness.playLevel(1);
    // Three steps, while the list below holds each message once: a report repeated per frame would
    // fail the comparison.
    harness.step(3);
    ASSERT_NE(GameController::instance->currentLevel, nullptr);
    EXPECT_TRUE(GameController::instance->currentLevel->character);
    EXPECT_EQ(
        harness.errors(),
        (std::vector<std::string>{"LEVEL: Level_1.json: obstacles[0].picture: art/nothere not found",
                                  "LEVEL: Level_1.json: hint.strokes[0].picture: hints/missing not found"}));
}

}  // namespace
