// A level whose file the loader refuses, met from the menus: a toast says so and the player stays where they
// were, rather than in an empty play scene.
#include <gtest/gtest.h>

#include <string>

#include "StartFixture.h"
#include "gameplay/GameController.h"
#include "support/LevelFixture.h"
#include "ui/GameUIController.h"
#include "ui/Toast.h"

namespace start_test {
namespace {

using testing_support::LevelFixture;

// The digit 3 is also spelled out in kToast and in the strings logged() looks for, so a change
// here must be made there too.
constexpr int kRefused = 3;
constexpr const char* kToast = "Level 3 could not be loaded";

// The level files come first, so the harness starts on them.
struct RefusedLevelFiles {
    RefusedLevelFiles() {
        // Levels 1, 2 and 4 surround the refused one with loadable files, so a test can start just
        // before it or go on to the one after.
        for (int n : {1, 2, 4}) levels.writeLevel(n, LevelFixture::level(-2.0f, 2.0f, 2.0f, -2.0f));
        levels.writeLevel(kRefused, R"({"schemaVersion": 1, "character": [0, 0]})");
    }
    LevelFixture levels;
};

// Bases are built in the order listed and destroyed in reverse: `levels` exists before its assets
// are passed to StartMenus, and outlives the harness that uses them.
class RefusedLevel : private RefusedLevelFiles, public StartMenus {
protected:
    RefusedLevel() : StartMenus(HarnessDef{.assets = levels.assets()}) {}

    // Empty both when no Toast is found and when it shows no text, so comparing with kToast fails
    // in either case.
    std::optional<std::string> toast() const {
        const Toast* shown = harness->engine().findObjectOfType<Toast>(true);
        return shown ? shown->shownText() : std::nullopt;
    }
    // One error line must hold all three parts: the level, its file and the reason; parts
    // scattered over several lines do not count.
    bool logged() const {
        for (const std::string& line : harness->errors())
            if (line.find("level 3 cannot be loaded") != std::string::npos &&
                line.find("Level_3.json") != std::string::npos &&
                line.find("target: missing") != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(RefusedLevel, ItsTileShowsAToastAndTheLevelListStays) {
    storeChapter(1);
    // Mode 2 makes open() enter the start scene on the level list, where the tiles are.
    storeMode(2);
    open();
    press(levelTile(kRefused) + "/Frame/Face");
    harness->step();
    EXPECT_EQ(harness->engine().sceneName(), "Start");
    EXPECT_TRUE(shows(kLevels));
    EXPECT_EQ(toast(), kToast);
    EXPECT_EQ(GameDataManager::instance().getLevelForGameScene(), 1) << "the refused level is not stored";
    EXPECT_TRUE(logged());

    press(levelTile(kRefused + 1) + "/Frame/Face");
    harness->step();
    EXPECT_EQ(harness->engine().sceneName(), "game") << "the other levels still open";
}

TEST_F(RefusedLevel, PlayOnTheStoredLevelShowsAToastAndTheStartPageStays) {
    open();
    // Stored directly, since pressing the refused tile would leave the stored level unchanged.
    GameDataManager::instance().setLevelForGameScene(kRefused);
    press(std::string(kStartPage) + "/Play");
    harness->step();
    EXPECT_EQ(harness->engine().sceneName(), "Start");
    EXPECT_TRUE(shows(kStartPage));
    EXPECT_EQ(toast(), kToast);
    EXPECT_TRUE(logged());
}

TEST_F(RefusedLevel, TheNextLevelButtonShowsAToastAndThePlaySceneStays) {
    // Starts on level 2, so that next asks for level 3.
    harness->playLevel(kRefused - 1);
    harness->step(3);
    ASSERT_NE(GameUIController::instance, nullptr);
    GameUIController::instance->nextLevel();
    harness->step();
    EXPECT_EQ(harness->engine().sceneName(), "game");
    ASSERT_NE(GameController::instance, nullptr);
    EXPECT_EQ(GameController::instance->currentLevelIndex, kRefused - 1);
    EXPECT_EQ(GameDataManager::instance().getLevelForGameScene(), kRefused - 1);
    EXPECT_EQ(toast(), kToast);
    EXPECT_TRUE(logged());
}

}  // namespace
}  // namespace start_test
