// A player's level in the play scene: played in place of the packaged level until the player picks a
// packaged one, under its own name and its own result.
#include <gtest/gtest.h>

#include <string>

#include "StartFixture.h"
#include "gameplay/GameController.h"
#include "progress/GameDataManager.h"
#include "support/LevelFixture.h"
#include "ui/GameUIController.h"

namespace start_test {
namespace {

constexpr int kStored = 2;

class PlayerLevel : public StartMenus {
protected:
    void playMine() {
        GameDataManager& data = GameDataManager::instance();
        data.setLevelForGameScene(kStored);
        const auto name =
            data.storePlayerLevel("Tower", testing_support::LevelFixture::level(-1.0f, 2.0f, 1.0f, -2.0f));
        ASSERT_EQ(name, "Tower");
        data.setPlayerLevelForGameScene(*name);
        harness->start("game");
        harness->step(3);
    }
    bool playsMine() const {
        return GameController::instance && GameController::instance->currentLevel &&
               GameController::instance->currentLevelIndex == 0 && GameUIController::instance &&
               GameUIController::instance->levelLabelText() == "Tower";
    }
};

TEST_F(PlayerLevel, StaysOnARetryAndGivesWayWhenThePlayerMovesOn) {
    playMine();
    EXPECT_TRUE(playsMine());
    harness->reload();
    harness->step(2);
    EXPECT_TRUE(playsMine()) << "a retry plays the same level";

    // Home, then the start page's play: the stored packaged level again.
    harness->engine().loadScene(Scenes::kStart);
    harness->step();
    harness->step(2);  // the start page's first frames
    ASSERT_TRUE(pressHandler("EnterGameScene"));
    harness->step(3);
    ASSERT_EQ(harness->engine().sceneName(), "game");
    EXPECT_EQ(GameController::instance->currentLevelIndex, kStored);
}

TEST_F(PlayerLevel, NextLeadsBackToTheStartPage) {
    playMine();
    GameUIController::instance->nextLevel();
    harness->step();
    EXPECT_EQ(harness->engine().sceneName(), "Start");
    EXPECT_EQ(GameDataManager::instance().getPlayerLevelForGameScene(), "");
}

TEST_F(PlayerLevel, ChoosingAPackagedLevelEndsItsTurn) {
    playMine();
    GameDataManager::instance().finishPlayedLevel(0.3f);
    GameDataManager::instance().setLevelForGameScene(kStored + 1);
    EXPECT_EQ(GameDataManager::instance().getPlayerLevelForGameScene(), "");
    harness->reload();
    harness->step(2);
    EXPECT_EQ(GameController::instance->currentLevelIndex, kStored + 1);
    // Its result stayed under its own key.
    EXPECT_FLOAT_EQ(harness->store().getFloat("MyLevelUsedInk-Tower", -1.0f), 0.3f);
    EXPECT_FALSE(GameDataManager::instance().isLevelFinish(kStored));
}

}  // namespace
}  // namespace start_test
