// The game controller through the real play scene, headless: level loading and retries, the ink
// budget from the hint, the release rule, the timed win and fail sequences and the stored result.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "gameplay/DrawingManager.h"
#include "gameplay/GameController.h"
#include "gameplay/InkController.h"
#include "level/Character.h"
#include "level/Level.h"
#include "level/Target.h"
#include "level/TutorialSetting.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/PreferenceStore.h"
#include "progress/GameDataManager.h"
#include "support/Harness.h"
#include "support/LevelFixture.h"
#include "ui/FailDialog.h"
#include "ui/GameUIController.h"
#include "ui/WinDialog.h"

namespace {

using testing_support::Harness;
using testing_support::HarnessDef;
using testing_support::LevelFixture;

// A dashed hint stroke of `dashes` dashes: the picture lays one dash every 0.1 along the line.
std::string strokeOf(int dashes, float y) {
    // The extra 0.05 is half a dash step, so the last dash lies clear of the line's end and
    // rounding can't drop it: 5 dashes give 0.45, room for dashes at 0, 0.1, 0.2, 0.3 and 0.4.
    const float length = 0.1f * static_cast<float>(dashes - 1) + 0.05f;
    return "{\"points\": [[-1.0, " + std::to_string(y) + "], [" + std::to_string(-1.0f + length) + ", " +
           std::to_string(y) + "]]}";
}

class PlayScene : public testing::Test {
protected:
    // This body runs after the harness member is built, so the levels are written into the assets
    // of an engine that already exists. That works because a level is first played inside the
    // tests, through playLevel.
    PlayScene() {
        // Ball right above the target: released, it falls straight in.
        fixture.writeLevel(
            1, LevelFixture::level(0.0f, 1.0f, 0.0f, -1.0f,
                                   R"({"type": "auto", "strokes": [)" + strokeOf(5, 2.0f) + "]}"));
        // Target far aside: released, the ball falls onto the bottom edge.
        fixture.writeLevel(
            2, LevelFixture::level(0.0f, 1.0f, 1.8f, 3.5f,
                                   R"({"type": "auto", "strokes": [)" + strokeOf(5, 2.0f) + "]}"));
        fixture.writeLevel(12, LevelFixture::level(0.0f, 1.0f, 1.8f, 3.5f));
        fixture.writeLevel(13, LevelFixture::level(
                                   0.0f, 1.0f, 1.8f, 3.5f,
                                   "{\"strokes\": [" + strokeOf(10, 2.0f) + ", " + strokeOf(7, 2.5f) + "]}"));
    }

    GameController& controller() { return *GameController::instance; }
    GameUIController& ui() { return *GameUIController::instance; }
    bool winDialogShown() { return ui().winDialog->gameObject().activeSelf(); }
    bool failDialogShown() { return ui().failDialog->gameObject().activeSelf(); }
    // Valid only while the level still has its character. The fail sequence clears that pointer,
    // so don't call this after the ball has met the edge.
    platform::Rigidbody2D& ball() { return *controller().currentLevel->character->rigidbody2D; }

    // A tap on free ground away from the action: allowed to draw, so it releases the ball.
    void release() { harness->tap({-1.8f, 3.1f}); }

    // Steps until `flag` turns true; returns the frame count at that moment.
    long frameWhen(const std::function<bool()>& flag, int maxFrames = 600) {
        // EXPECT rather than ASSERT, because a fatal googletest assertion needs a void function.
        // On a timeout the failure is recorded and the current frame is still returned, so the
        // caller runs on.
        EXPECT_TRUE(harness->stepUntil(flag, maxFrames));
        return harness->engine().time().frameCount;
    }

    // Declared before the harness because the harness initializer reads fixture.assets(). Members
    // are destroyed in reverse order, so the assets also outlive the engine that uses them.
    LevelFixture fixture;
    std::unique_ptr<Harness> harness = std::make_unique<Harness>(HarnessDef{.assets = fixture.assets()});
};

// The count is static and so survives the scene change: loading 12, 12, 13 gives 0, 1, 0. The last
// load also leaves 13 in preLevel, ready for the next comparison.
TEST_F(PlayScene, RetriesCountConsecutiveLoadsOfTheSameLevel) {
    harness->playLevel(12);
    EXPECT_EQ(controller().currentLevelIndex, 12);
    EXPECT_EQ(GameController::retryCount, 0);
    harness->reload();
    EXPECT_EQ(GameController::retryCount, 1);
    // Storing another level changes nothing in the running scene; the reload that follows picks it
    // up.
    GameDataManager::instance().setLevelForGameScene(13);
    harness->reload();
    EXPECT_EQ(GameController::retryCount, 0);
    EXPECT_EQ(GameController::preLevel, 13);
}

TEST_F(PlayScene, InkBudgetComesFromTheDashesOfTheHint) {
    harness->playLevel(13);
    harness->step();
    // Each stroke is truncated before the sum: 25 + 17 = 42, and 42 / 0.3 = 140. Summing first
    // would give 42.5 / 0.3, which truncates to 141, so the case tells the two orders apart.
    EXPECT_EQ(controller().inkController->limitInk, 140) << "trunc((trunc(10 x 2.5) + trunc(7 x 2.5)) / 0.3)";
    harness->reload();
    GameDataManager::instance().setLevelForGameScene(12);
    harness->reload();
    harness->step();
    // Level 12 is written without a hint, so there are no dashes to count. Coming after level 13
    // it also shows that the earlier 140 isn't carried over.
    EXPECT_EQ(controller().inkController->limitInk, 100) << "no dashed sprite keeps the default";
}

// The fixture has levels 1, 2, 12 and 13.
TEST_F(PlayScene, AStoredLevelThatDoesNotExistFallsBackToTheFirstUnsolvedOne) {
    struct Case {
        const char* name;
        int stored;
        std::vector<int> solved;
        int played;
    };
    // The first unsolved level is the lowest one that has a file and no finished result: with 1
    // solved it is 2, not the missing 3 to 11. When nothing is left unsolved, the choice returns
    // to 1.
    for (const Case& c : {Case{"negative", -5, {}, 1}, Case{"zero", 0, {}, 1},
                          Case{"far beyond", 100000, {}, 1}, Case{"within the game, no file", 40, {1}, 2},
                          Case{"every level there is solved", 40, {1, 2, 12, 13}, 1}}) {
        // Assigning the new harness directly would construct it while the old one was still alive,
        // hence the separate reset.
        harness.reset();  // one engine at a time
        harness = std::make_unique<Harness>(HarnessDef{.assets = fixture.assets()});
        // The results must be stored before playLevel, since the fallback is chosen from them
        // while the level loads.
        for (int level : c.solved) GameDataManager::instance().finishLevel(level, 0.5f);
        harness->playLevel(c.stored);
        harness->step();
        ASSERT_NE(controller().currentLevel, nullptr) << c.name;
        EXPECT_EQ(controller().currentLevelIndex, c.played) << c.name;
        // The fallback is also written back as the stored level. That is why the reload below
        // finds an existing level and the error count stays at one.
        EXPECT_EQ(GameDataManager::instance().getLevelForGameScene(), c.played) << c.name;
        // Fatal on purpose: the next check reads errors()[0], which needs at least one entry.
        ASSERT_EQ(harness->errors().size(), 1u) << c.name;
        EXPECT_EQ(harness->errors()[0], "GAME: level " + std::to_string(c.stored) +
                                            " does not exist, playing level " + std::to_string(c.played));
        harness->reload();
        EXPECT_EQ(controller().currentLevelIndex, c.played) << c.name << ": the next start";
        EXPECT_EQ(harness->errors().size(), 1u) << c.name << ": the next start";
    }
}

TEST_F(PlayScene, PreparationHoldsTheBallAndRevealsTheTargetAfterTwoSeconds) {
    harness->playLevel(12);
    harness->step();
    EXPECT_EQ(ball().bodyType(), platform::Rigidbody2D::BodyType::Kinematic);
    // The reference is taken while the target is still inactive and read again after the reveal,
    // so it is the same object that gets switched on, not a new one.
    platform::GameObject& target = controller().currentLevel->target->gameObject();
    EXPECT_FALSE(target.activeSelf());
    // TargetShow stands in the scene only while the target is hidden; both change over within the
    // two seconds stepped below.
    EXPECT_NE(harness->engine().find("TargetShow"), nullptr);
    harness->stepSeconds(2.0);
    EXPECT_TRUE(target.activeSelf());
    EXPECT_EQ(harness->engine().find("TargetShow"), nullptr);
    EXPECT_TRUE(controller().drawingManager->gameObject().activeSelf());
}

TEST_F(PlayScene, OnlyAReleaseAfterAnAllowedPressFreesTheBall) {
    harness->playLevel(12);
    // Slightly more than the two seconds of preparation, so drawing is active and a press is
    // refused because of where it lands, not because of the time.
    harness->stepSeconds(2.1);
    const platform::Vector2 onBall = controller().currentLevel->character->transform().position().xy();
    harness->tap(onBall);
    // The flag stays true until a release counts. A refused press leaves it untouched, so the next
    // tap can still free the ball.
    EXPECT_TRUE(controller().isFirstTouchUp) << "a press on a collider may not draw";
    EXPECT_EQ(ball().bodyType(), platform::Rigidbody2D::BodyType::Kinematic);
    release();
    EXPECT_FALSE(controller().isFirstTouchUp);
    EXPECT_EQ(ball().bodyType(), platform::Rigidbody2D::BodyType::Dynamic);
}

// The harness runs 60 frames a second here, so 1.1 s is 66 frames and 3 s is 180. Each deadline is
// checked on the frame before it and on the frame itself, which pins it to one frame.
TEST_F(PlayScene, WinSequenceRunsOnItsTimetable) {
    harness->playLevel(1);
    harness->stepSeconds(2.1);
    release();
    // Set after the release, because a release can commit ink of its own and would compete with
    // these numbers. 35 of 140 gives the ratio 0.25 expected below.
    controller().inkController->usedInk = 35;
    controller().inkController->limitInk = 140;
    const long contact = frameWhen([&] { return controller().isWin; });
    EXPECT_EQ(controller().currentLevel->target.get(), nullptr) << "the target goes at the contact";
    EXPECT_NE(harness->engine().find("TargetHide"), nullptr);
    // Counting from the contact frame keeps the sum right even if steps are added in between. As
    // written the difference is 0 and 65 frames run, about 1.083 s.
    harness->step(65 - (harness->engine().time().frameCount - contact));
    EXPECT_FALSE(winDialogShown()) << "1.1 s have not passed yet";
    harness->step();
    EXPECT_TRUE(winDialogShown());
    EXPECT_FALSE(controller().drawingManager->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(GameDataManager::instance().getLevelUsedInk(1), 0.25f);
    // 66 frames have passed since the contact, so 113 more lead to frame 179, the last one on
    // which TargetHide may still exist.
    harness->step(180 - 66 - 1);
    EXPECT_NE(harness->engine().find("TargetHide"), nullptr);
    harness->step();
    EXPECT_EQ(harness->engine().find("TargetHide"), nullptr) << "removed 3 s after the contact";
}

// 1.25 s is 75 frames: the dialog must be closed after 74 and open after one more.
TEST_F(PlayScene, FailDialogOpensOneAndAQuarterSecondsAfterTheEdge) {
    harness->playLevel(2);
    harness->stepSeconds(2.1);
    release();
    // The level losing its character is the sign that the ball has met the edge. The frame on
    // which this is first seen starts the count.
    const long contact = frameWhen([&] { return !controller().currentLevel->character; });
    EXPECT_FALSE(controller().isWin);
    harness->step(74 - (harness->engine().time().frameCount - contact));
    EXPECT_FALSE(failDialogShown());
    harness->step();
    EXPECT_TRUE(failDialogShown());
    EXPECT_FALSE(controller().drawingManager->gameObject().activeSelf());
    // The fail dialog opens within the interface already in the scene; no second controller may
    // appear.
    EXPECT_EQ(harness->engine().findObjectsOfType<GameUIController>().size(), 1u);
}

// Less ink is better, so the stored value may only fall: 35/140 stores 0.25, 42/140 = 0.30 is
// worse and leaves it, and 28/140 = 0.20 replaces it.
TEST_F(PlayScene, StoredResultKeepsTheBestRatio) {
    struct Attempt {
        int used;
        float stored;
    };
    harness->playLevel(1);
    for (const Attempt& a : {Attempt{35, 0.25f}, Attempt{42, 0.25f}, Attempt{28, 0.20f}}) {
        harness->stepSeconds(2.1);
        release();
        controller().inkController->limitInk = 140;
        controller().inkController->usedInk = a.used;
        ASSERT_TRUE(harness->stepUntil([&] { return winDialogShown(); }, 600));
        EXPECT_FLOAT_EQ(GameDataManager::instance().getLevelUsedInk(1), a.stored) << "used " << a.used;
        // Each attempt ends with the level won and its target gone, so the next one needs a fresh
        // load. The stored result has to survive that load.
        harness->reload();
    }
}

// Every win counts as solved: a win with no ink stores the least result, and a record that does not count
// as solved (a 0 from before, or a value that is no fraction) gives way to the win.
TEST_F(PlayScene, AWinAlwaysStoresAResultThatCountsAsSolved) {
    struct Case {
        const char* name;
        // An empty optional means that the key is deleted, which is a different start from a
        // stored 0.
        std::optional<float> before;
        int used;
        float stored;
    };
    // These values defeat a plain minimum: NaN compares false with everything, and 0 or -3 is
    // smaller than any real ratio. Such records are replaced, while a valid 0.01 stays ahead of
    // 35/140 = 0.25. A win with 0 of 140 is raised to 0.01.
    for (const Case c :
         {Case{"no ink, nothing stored", std::nullopt, 0, 0.01f}, Case{"a stored 0", 0.0f, 0, 0.01f},
          Case{"a stored NaN", std::numeric_limits<float>::quiet_NaN(), 35, 0.25f},
          Case{"a stored negative", -3.0f, 35, 0.25f},
          Case{"a better stored result stays", 0.01f, 35, 0.01f}}) {
        harness->playLevel(1);
        // The record is put straight into the store because finishLevel is the path under test. It
        // is reset for each case, so the result of the previous case can't leak in.
        if (c.before)
            harness->store().setFloat("LevelUsedInk-1", *c.before);
        else
            harness->store().deleteKey("LevelUsedInk-1");
        harness->stepSeconds(2.1);
        release();
        controller().inkController->limitInk = 140;
        controller().inkController->usedInk = c.used;
        ASSERT_TRUE(harness->stepUntil([&] { return winDialogShown(); }, 600)) << c.name;
        EXPECT_FLOAT_EQ(GameDataManager::instance().getLevelUsedInk(1), c.stored) << c.name;
        EXPECT_TRUE(GameDataManager::instance().isLevelFinish(1)) << c.name;
    }
}

// Both levels have the same automatic hint of five dashes, yet the pen may start only on level 1.
// The dashes must show on both.
TEST_F(PlayScene, PenStartsByItselfOnlyOnTheTutorialLevels) {
    harness->playLevel(1);
    for (int level : {1, 2}) {
        GameDataManager::instance().setLevelForGameScene(level);
        harness->reload();
        // Fetched again for each level, since the reload builds a new level with its own tutorial
        // object.
        TutorialSetting* tutorial = controller().currentLevel->tutorialSetting;
        ASSERT_NE(tutorial->penPicture, nullptr);
        EXPECT_TRUE(tutorial->allDashed.front()->gameObject().activeSelf()) << "an auto hint shows at once";
        harness->stepSeconds(0.2);
        EXPECT_EQ(tutorial->penPicture->activeSelf(), level == 1) << "level " << level;
    }
}

// The hint of level 13 has no type entry, and such a hint waits to be unlocked. Its dashes exist
// from the start but are inactive, so allDashed can be indexed before the unlock.
TEST_F(PlayScene, ManualHintStaysHiddenUnlessUnlocked) {
    harness->playLevel(13);
    harness->step();
    TutorialSetting* tutorial = controller().currentLevel->tutorialSetting;
    EXPECT_FALSE(tutorial->allDashed[0]->gameObject().activeSelf());
    // A static value, so it carries over the reload and is seen by the newly built level. The
    // level is then looked up afresh, because the pointer above belongs to the old scene.
    GameController::tutorialShowLevelIndex = 13;
    harness->reload();
    harness->step();
    EXPECT_TRUE(controller().currentLevel->tutorialSetting->allDashed[0]->gameObject().activeSelf());
    // Without this check the loop below would pass on an empty list and prove nothing.
    EXPECT_FALSE(ui().adsButtons.empty());
    for (platform::GameObject* button : ui().adsButtons) EXPECT_FALSE(button->activeSelf());
}

}  // namespace
