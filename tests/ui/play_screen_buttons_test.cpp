// The play screen's buttons pressed as a finger would, where the interface tree lists them: each does what
// its handler name says, and a press on the interface never draws or releases the ball.
#include <ostream>

#include "PlayScreenFixture.h"
#include "audio/AudioManager.h"
#include "gameplay/DrawingManager.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UISystem.h"
#include "progress/GlobalConfig.h"
#include "ui/ReturnBarAdjuster.h"

namespace play_screen_test {
namespace {

TEST_F(PlayScreen, TopBarButtonsDoWhatTheirNamesSay) {
    play(4);
    ASSERT_TRUE(press("RestartInEditor"));
    EXPECT_EQ(GameController::retryCount, 1);
    ASSERT_TRUE(press("openSettings"));
    EXPECT_TRUE(ui().settingsOpen());
    ASSERT_TRUE(press("OnBGSettingClick"));
    EXPECT_TRUE(AudioManager::Instance()->isBGMute());
    EXPECT_EQ(harness->store().getInt("GameMusic", 1), 0);
    ASSERT_TRUE(press("OnEffectSettingClick"));
    EXPECT_TRUE(AudioManager::Instance()->isEffectMute());
    ASSERT_TRUE(press("closeSettings")) << "a touch beside the menu closes it";
    EXPECT_FALSE(ui().settingsOpen());
    ASSERT_TRUE(press("getHintViaVideoAdsInGame"));
    EXPECT_EQ(GameController::tutorialShowLevelIndex, 4);
    EXPECT_FALSE(press("getHintViaVideoAdsInGame")) << "the hint button goes once the hint shows";
    ASSERT_TRUE(press("demoOnHomeClick"));
    EXPECT_EQ(harness->engine().sceneName(), "Start");
    harness->step();
    bool levels = false;
    for (const platform::UINode& node : platform::listUIElements(harness->engine()))
        levels = levels || node.path.find("LevelPanel/LevelList") != std::string::npos;
    EXPECT_TRUE(levels) << "home opens the start scene on the level list";
}

TEST_F(PlayScreen, DialogButtonsLeadOn) {
    fixture.writeLevel(5, winningLevel());
    fixture.writeLevel(6, losingLevel());
    play(5);
    EXPECT_FALSE(press("nextLevel")) << "no dialog, no next-level button";
    win();
    ASSERT_TRUE(press("nextLevel"));
    EXPECT_EQ(controller().currentLevelIndex, 6);
    lose();
    EXPECT_FALSE(press("nextLevel"));
    ASSERT_TRUE(press("getHintViaVideoAdsInFailDialog"));
    EXPECT_EQ(controller().currentLevelIndex, 6);
    EXPECT_FALSE(failShown()) << "reloaded with the hint";
    EXPECT_EQ(GameController::tutorialShowLevelIndex, 6);
}

TEST_F(PlayScreen, PressOnTheInterfaceNeitherDrawsNorReleases) {
    play(1);
    harness->stepSeconds(2.1);
    ASSERT_TRUE(press("openSettings"));
    ASSERT_TRUE(press("closeSettings"));
    EXPECT_TRUE(controller().isFirstTouchUp);
    EXPECT_EQ(ink().usedInk, 0);
    EXPECT_TRUE(controller().drawingManager->newVerticies.empty());
}

// The fail dialog's home and hint sit as a pair about the middle; once the hint shows, its button goes and
// home moves to the middle rather than leaving a gap beside it.
TEST_F(PlayScreen, FailDialogKeepsItsButtonsCentred) {
    const auto centreX = [this](const std::string& handler) {
        for (const platform::UINode& node : platform::listUIElements(harness->engine()))
            if (node.handler == handler && node.path.find("Fail") != std::string::npos)
                return node.rect.x + node.rect.width * 0.5f;
        return -1.0f;
    };
    fixture.writeLevel(6, losingLevel());
    play(6);
    lose();
    const float middle = harness->engine().screenWidth() * 0.5f;
    const float home = centreX("demoOnHomeClick");
    const float hint = centreX("getHintViaVideoAdsInFailDialog");
    ASSERT_GT(hint, 0.0f) << "the hint is offered";
    EXPECT_NEAR(middle - home, hint - middle, 1.0f);
    EXPECT_GT(hint - home, 150.0f) << "apart";
    ui().dealAdsButtonWhenTutorialValid();
    harness->step();
    EXPECT_LT(centreX("getHintViaVideoAdsInFailDialog"), 0.0f);
    EXPECT_NEAR(centreX("demoOnHomeClick"), middle, 1.0f);
}

// The dialogs leave the top bar in view and in reach: its restart works while the fail dialog shows.
TEST_F(PlayScreen, TopBarStaysInReachBesideAnOpenDialog) {
    fixture.writeLevel(2, losingLevel());
    play(2);
    lose();
    ASSERT_TRUE(press("RestartInEditor")) << "the bar's button, listed first";
    EXPECT_EQ(GameController::retryCount, 1);
    EXPECT_FALSE(failShown());
}

struct TallCase {
    const char* name;
    bool tall;
    float shift;
    // ctest and failure messages show the case by its name.
    friend void PrintTo(const TallCase& c, std::ostream* out) { *out << c.name; }
};

class TallScreen : public PlayScreen, public testing::WithParamInterface<TallCase> {
protected:
    ~TallScreen() override { GlobalConfig::IS_IPHONEX = false; }
};

TEST_P(TallScreen, TopBarAndInkDisplayMoveDownOnNotchedScreens) {
    GlobalConfig::IS_IPHONEX = GetParam().tall;
    play(1);
    harness->step();
    EXPECT_FLOAT_EQ(ui().topMenu->position().y, -GetParam().shift);
    EXPECT_FLOAT_EQ(ui().inkContent->position().y, -100.0f - GetParam().shift);
    platform::GameObject& bar = harness->engine().createObject("ReturnBar");
    bar.transform().setPosition({0.0f, 50.0f, 0.0f});
    bar.addComponent<ReturnBarAdjuster>();
    harness->step();
    EXPECT_FLOAT_EQ(bar.transform().position().y, GetParam().tall ? 23.0f : 50.0f);
}

INSTANTIATE_TEST_SUITE_P(Screens, TallScreen,
                         testing::Values(TallCase{"Ordinary", false, 0.0f},
                                         TallCase{"Notched", true, 105.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Texts render when they change, not every frame: the HUD sets its texts only on news.
TEST(PlayScreenText, AFrameWhoseTextsDidNotChangeRendersNoGlyphs) {
    LevelFixture fixture;
    fixture.writeLevel(1, winningLevel());
    Harness harness(HarnessDef{.width = 540, .height = 960, .render = true, .assets = fixture.assets()});
    harness.playLevel(1);
    harness.step(3);
    const platform::UISystem& ui = *platform::UISystem::of(harness.engine());
    const long settled = ui.textRenders();
    EXPECT_GT(settled, 0);
    harness.step(30);
    EXPECT_EQ(ui.textRenders(), settled);
    harness.stepSeconds(2.0);
    harness.drawStroke({{-1.8f, 2.6f}, {-1.4f, 2.6f}, {-1.0f, 2.6f}}, 3);
    const long drawn = ui.textRenders();
    EXPECT_GT(drawn, settled) << "the ink number changed";
    harness.step(30);
    EXPECT_EQ(ui.textRenders(), drawn);
}

}  // namespace
}  // namespace play_screen_test
