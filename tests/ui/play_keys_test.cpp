// Desktop keys on the real play screen: Esc closes the settings menu before it goes home, R restarts,
// Enter or N moves on only from the win dialog.
#include "PlayScreenFixture.h"
#include "ui/PlayKeys.h"

namespace play_screen_test {
namespace {

TEST_F(PlayScreen, BackClosesTheOpenMenuFirstThenGoesHome) {
    play(4);
    ui().openSettings();
    ASSERT_TRUE(ui().settingsOpen());
    EXPECT_TRUE(handlePlayKey(PlayKey::Back));
    harness->step();
    EXPECT_FALSE(ui().settingsOpen());
    EXPECT_EQ(harness->engine().sceneName(), "game");
    EXPECT_TRUE(handlePlayKey(PlayKey::Back));
    harness->step();
    EXPECT_EQ(harness->engine().sceneName(), "Start");
    EXPECT_EQ(harness->store().getInt("LoadStartSceneMode"), 2);
    EXPECT_FALSE(handlePlayKey(PlayKey::Back)) << "no play screen, nothing to do";
}

TEST_F(PlayScreen, RestartKeyReloadsTheLevel) {
    play(4);
    EXPECT_TRUE(handlePlayKey(PlayKey::Restart));
    harness->step();
    EXPECT_EQ(controller().currentLevelIndex, 4);
    EXPECT_EQ(GameController::retryCount, 1);
}

TEST_F(PlayScreen, NextKeyMovesOnOnlyFromTheWinDialog) {
    play(4);
    fixture.writeLevel(5, winningLevel());
    EXPECT_FALSE(handlePlayKey(PlayKey::Next));
    harness->step();
    EXPECT_EQ(controller().currentLevelIndex, 4);
    win();
    EXPECT_TRUE(handlePlayKey(PlayKey::Next));
    harness->step();
    EXPECT_EQ(controller().currentLevelIndex, 5);
}

}  // namespace
}  // namespace play_screen_test
