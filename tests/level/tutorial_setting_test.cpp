// The hint's paths and pen clips through the real play scene: path order per reverse flag, the pen's
// start place, clips chained with their pause, the stop on the secondary button, bad clip indices.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gameplay/GameController.h"
#include "level/DashedHandler.h"
#include "level/Level.h"
#include "level/TutorialSetting.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenRunner.h"
#include "support/Harness.h"
#include "support/LevelFixture.h"

namespace {

using testing_support::Harness;
using testing_support::HarnessDef;
using testing_support::LevelFixture;

// Both times repeat clipTime and intervalTime from the hint JSON below; change them together, or
// the duration checks compare against the wrong numbers.
constexpr float kClipTime = 1.0f;
constexpr float kIntervalTime = 0.5f;
// Matched against whole info lines, so the count rises once per completed clip and not for a line
// that merely contains this text.
constexpr const char* kPenLine = "moveto finish from pen!";

// Level 1 is a tutorial level: its pen starts by itself 0.1 s after the level does.
class PenClips : public testing::Test {
protected:
    PenClips() {
        // The first stroke leaves reverse out and the second sets it, so one level covers both
        // path directions as well as a two-clip sequence.
        const std::string hint = R"({"type": "auto", "intervalTime": 0.5, "clipTime": 1.0, "strokes": [
            {"points": [[-1.0, 2.0], [1.0, 2.0]]},
            {"points": [[-1.0, -2.0], [0.0, -1.5]], "reverse": true}]})";
        fixture.writeLevel(1, LevelFixture::level(0.0f, 1.0f, 1.8f, 3.5f, hint));
        harness.playLevel(1);
    }

    TutorialSetting& tutorial() { return *GameController::instance->currentLevel->tutorialSetting; }
    platform::GameObject& pen() { return *tutorial().penPicture; }
    // A pen without a TweenRunner counts as not running, which lets tests poll from the first
    // frame. Clips are told apart by the name that clipName gives their index.
    bool running(int clip) {
        const auto* runner = pen().getComponent<platform::TweenRunner>();
        return runner && runner->isRunning(TutorialSetting::clipName(clip));
    }
    long penLines() const { return std::ranges::count(harness.infos(), std::string(kPenLine)); }
    double now() { return harness.engine().time().time; }
    // Press and release each get their own step, so the game sees the button held for one frame
    // before it goes up.
    void pressSecondary() {
        const platform::Vector2 at = harness.toScreen({0.0f, 0.0f});
        harness.engine().input().scriptMouseDown(1, at);
        harness.step();
        harness.engine().input().scriptMouseUp(1, at);
        harness.step();
    }

    // The fixture must be declared before the harness: members are built in this order, and the
    // harness takes its asset folder from the fixture.
    LevelFixture fixture;
    Harness harness{HarnessDef{.assets = fixture.assets()}};
};

TEST_F(PenClips, PathsFollowTheReverseFlagAndThePenWaitsHiddenAtTheFirstPoint) {
    // One step is enough to build the paths but still falls inside the 0.1 s start delay, so the
    // pen has not begun to move.
    harness.step();
    TutorialSetting& t = tutorial();
    ASSERT_EQ(t.allPath.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        const auto dashes = DashedHandler::getDashedPositionFromSprite(*t.allDashed[k]);
        ASSERT_EQ(t.allPath[k].size(), dashes.size());
        for (std::size_t i = 0; i < dashes.size(); ++i) {
            // Without the flag the path runs backwards through the dashes: with three dashes,
            // point 0 is dash 2 and point 2 is dash 0. With the flag the order is kept.
            const platform::Vector2 expected = t.isRevert[k] ? dashes[i] : dashes[dashes.size() - 1 - i];
            EXPECT_EQ(t.allPath[k][i].xy(), expected) << "path " << k << " point " << i;
            EXPECT_EQ(t.allPath[k][i].z, 0.0f);
        }
    }
    EXPECT_FALSE(pen().activeSelf());
    EXPECT_EQ(pen().transform().position().xy(), t.allPath[0][0].xy());
}

TEST_F(PenClips, ClipsPlayInOrderWithThePauseBetweenAndThePenHidesAtTheEnd) {
    ASSERT_TRUE(harness.stepUntil([&] { return running(0); }, 60));
    const double start0 = now();
    EXPECT_TRUE(pen().activeSelf());
    ASSERT_TRUE(harness.stepUntil([&] { return !running(0); }, 120));
    const double end0 = now();
    // Start and end are only noticed at frame boundaries, hence a tolerance of one and a half
    // frames, 0.025 s.
    EXPECT_NEAR(end0 - start0, kClipTime, 1.5 / 60);
    // The index moves on as soon as clip 0 ends, not when clip 1 starts, so it already reads 1
    // throughout the pause.
    EXPECT_EQ(TutorialSetting::currentAniIndex, 1);
    EXPECT_EQ(penLines(), 1);
    EXPECT_TRUE(pen().activeSelf()) << "the pen stays in sight during the pause";

    ASSERT_TRUE(harness.stepUntil([&] { return running(1); }, 120));
    EXPECT_NEAR(now() - end0, kIntervalTime, 1.5 / 60);
    EXPECT_EQ(pen().transform().position().xy(), tutorial().allPath[1].front().xy());
    ASSERT_TRUE(harness.stepUntil([&] { return !running(1); }, 120));
    EXPECT_EQ(pen().transform().position().xy(), tutorial().allPath[1].back().xy());
    EXPECT_FALSE(pen().activeSelf());
    // After the last clip the index goes back to 0 instead of staying at 2, one past the end.
    EXPECT_EQ(TutorialSetting::currentAniIndex, 0);
    EXPECT_EQ(penLines(), 2);

    harness.stepSeconds(3.0);
    EXPECT_FALSE(running(0) || running(1)) << "the sequence plays once";
}

TEST_F(PenClips, SecondaryButtonStopsTheClipWhereThePenIs) {
    ASSERT_TRUE(harness.stepUntil([&] { return running(0); }, 60));
    // At 0.3 s of a 1 s clip the pen is partway along the path, so stopping there differs from
    // finishing.
    harness.stepSeconds(0.3);
    pressSecondary();
    EXPECT_FALSE(running(0));
    EXPECT_EQ(TutorialSetting::currentAniIndex, 0);
    const platform::Vector3 stoppedAt = pen().transform().position();
    // A sequence that carried on would need 0.7 s for this clip, 0.5 s of pause and 1 s for the
    // next, 2.2 s in all, so 3 s would show any movement.
    harness.stepSeconds(3.0);
    EXPECT_EQ(pen().transform().position(), stoppedAt);
    EXPECT_TRUE(pen().activeSelf());
    EXPECT_FALSE(running(1));
    EXPECT_EQ(penLines(), 0) << "a stopped clip sends no completion";
}

TEST_F(PenClips, SecondaryButtonDuringThePauseCancelsTheNextClip) {
    // An index of 1 marks the start of the pause: clip 0 has finished and clip 1 is still 0.5 s
    // away.
    ASSERT_TRUE(harness.stepUntil([&] { return TutorialSetting::currentAniIndex == 1; }, 180));
    pressSecondary();
    // Two seconds outlast the 0.5 s pause plus the 1 s clip, so a clip that still started would
    // have added a second pen line.
    harness.stepSeconds(2.0);
    EXPECT_FALSE(running(1));
    EXPECT_EQ(penLines(), 1);
}

TEST_F(PenClips, OutOfRangeIndexIsLoggedAndIgnored) {
    harness.step();
    // Just below the range, the first index past the two strokes, and one far beyond it.
    for (int index : {-1, 2, 7}) {
        const std::size_t before = harness.errors().size();
        tutorial().PlayTutorialByIndex(index, true);
        ASSERT_EQ(harness.errors().size(), before + 1) << index;
        EXPECT_EQ(harness.errors().back(), "animation index out of range,please check again!");
        EXPECT_FALSE(pen().activeSelf()) << index;
    }
}

TEST(TutorialSetting, UpdateOnEditorFitsTheFlagsToThePictures) {
    struct Case {
        std::size_t pictures;
        std::vector<bool> flags;
        std::vector<bool> fitted;
    };
    Harness harness;
    auto& tutorial = harness.engine().createObject("Hint").addComponent<TutorialSetting>();
    // Missing flags are filled with false and surplus ones are cut from the end: {true} for two
    // pictures becomes {true, false}, and three flags for two pictures lose the last.
    for (const Case& c :
         {Case{2, {true}, {true, false}}, Case{2, {true, true, true}, {true, true}},
          Case{3, {false, true, true}, {false, true, true}}, Case{1, {}, {false}}, Case{0, {true}, {}}}) {
        // Null pictures will do here, because the fitting depends only on how many there are.
        tutorial.allDashed.assign(c.pictures, nullptr);
        tutorial.isRevert = c.flags;
        tutorial.UpdateOnEditor();
        EXPECT_EQ(tutorial.isRevert, c.fitted) << c.pictures << " pictures, " << c.flags.size() << " flags";
    }
}

}  // namespace
