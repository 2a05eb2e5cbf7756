// A first session from a fresh data folder, through the real scenes: the start page, play, the first
// level solved as its hint shows, the next level, home; the level list then shows the first level with
// three stars and the picture the win saved.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "StartFixture.h"
#include "gameplay/GameController.h"
#include "gameplay/InkHelper.h"
#include "level/Level.h"
#include "level/LevelFile.h"
#include "platform/app/Resources.h"
#include "platform/ui/Image.h"
#include "start/UICanvasManager.h"
#include "support/Harness.h"

namespace start_test {
namespace {

class FirstSession : public StartMenus {
protected:
    // Draws each hint stroke as a finger would, 4 units a second, then lifts.
    void solveAsTheHintShows(int level) {
        const auto text =
            harness->engine().resources().readText("levels/Level_" + std::to_string(level), {".json"});
        ASSERT_TRUE(text);
        const auto data = parseLevelFile(*text, "level");
        ASSERT_TRUE(data);
        const platform::Vector2 origin = GameController::instance->currentLevel->transform().position().xy();
        platform::Input& input = harness->engine().input();
        for (const auto& stroke : data->hint) {
            input.scriptMouseDown(0, harness->toScreen(stroke.points.front() + origin));
            harness->step();
            for (std::size_t i = 0; i + 1 < stroke.points.size(); ++i) {
                const platform::Vector2 a = stroke.points[i] + origin;
                const platform::Vector2 b = stroke.points[i + 1] + origin;
                const int steps = std::max(
                    1, static_cast<int>(std::ceil(platform::Vector2::distance(a, b) / (4.0f / 60.0f))));
                for (int s = 1; s <= steps; ++s) {
                    input.scriptMouseMove(
                        harness->toScreen(a + (b - a) * (static_cast<float>(s) / static_cast<float>(steps))));
                    harness->step();
                }
            }
            harness->step(6);
            input.scriptMouseUp(0, harness->toScreen(stroke.points.back() + origin));
            harness->step();
        }
    }
};

TEST_F(FirstSession, TheLevelListShowsTheSolvedLevelWithItsOwnPicture) {
    open();
    ASSERT_TRUE(shows(kStartPage));
    press(std::string(kStartPage) + "/Play");
    harness->step();
    ASSERT_EQ(harness->engine().sceneName(), "game");
    ASSERT_NE(GameController::instance, nullptr);
    EXPECT_EQ(GameController::instance->currentLevelIndex, 1);

    harness->stepSeconds(2.1);
    solveAsTheHintShows(1);
    ASSERT_TRUE(harness->stepUntil([] { return GameController::instance->isWin; }, 15 * 60));
    harness->stepSeconds(1.2);  // the result is stored 1.1 s after the contact
    EXPECT_EQ(InkHelper::usedInkToStars(GameDataManager::instance().getLevelUsedInk(1)), 3);

    // The win dialog's next-level button, then the play screen's home button, pressed where they show.
    harness->stepSeconds(3.0);
    ASSERT_TRUE(pressHandler("nextLevel"));
    harness->step(2);
    EXPECT_EQ(GameController::instance->currentLevelIndex, 2);
    ASSERT_TRUE(pressHandler("demoOnHomeClick"));
    harness->step(3);
    EXPECT_EQ(harness->engine().sceneName(), "Start");

    ASSERT_TRUE(shows(kLevels));
    for (int s = 1; s <= 3; ++s)
        EXPECT_TRUE(shows(levelTile(1) + "/Star" + std::to_string(s))) << "star " << s;
    const auto* picture = at(levelTile(1) + "/Frame/Face").getComponent<platform::Image>();
    EXPECT_EQ(picture->picture(), (harness->dataDir() / "screenshot" / "Level_1.png").string());
    ASSERT_TRUE(picture->sprite());
    EXPECT_EQ(picture->sprite()->rect().width, 270);
    EXPECT_EQ(at(levelTile(2) + "/Frame/Face").getComponent<platform::Image>()->picture(),
              "LevelScreenShots/2");
}

}  // namespace
}  // namespace start_test
