// A scripted session on the packaged levels, headless and rendered: three losses on level 2 bring one
// interstitial panel; on level 16 the top bar's hint plays the rewarded countdown and the hint shows 2 s
// after the video started; the analytics file holds the session as JSON lines. The frames it shows are
// saved as session-interstitial.png and session-rewarded.png in the test's temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "gameplay/GameController.h"
#include "level/Level.h"
#include "level/TutorialSetting.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/UITree.h"
#include "services/AdsManager.h"
#include "services/HouseAdScreens.h"
#include "support/Harness.h"
#include "ui/FailDialog.h"
#include "ui/GameUIController.h"

namespace {

using testing_support::Harness;

class Session : public testing::Test {
protected:
    HouseAdScreens& screens() { return *harness.engine().findObjectOfType<HouseAdScreens>(true); }
    bool failShown() { return GameUIController::instance->failDialog->gameObject().activeInHierarchy(); }
    bool hintShows() {
        const GameController* c = GameController::instance;
        return c && c->currentLevel && c->currentLevel->tutorialSetting &&
               c->currentLevel->tutorialSetting->allDashed[0]->gameObject().activeSelf();
    }
    // Presses the topmost active button bound to `handler`, as a finger would.
    bool press(const std::string& handler) {
        const std::vector<platform::UINode> nodes = platform::listUIElements(harness.engine());
        const auto it = std::find_if(nodes.rbegin(), nodes.rend(), [&](const auto& n) { return n.handler == handler; });
        if (it == nodes.rend()) return false;
        const platform::Vector2 at{it->rect.x + it->rect.width * 0.5f, it->rect.y + it->rect.height * 0.5f};
        harness.engine().input().scriptMouseDown(0, at);
        harness.step();
        harness.engine().input().scriptMouseUp(0, at);
        harness.step();
        return true;
    }
    // A lone tap frees the ball on level 2, which misses the target and falls off.
    void loseOnce() {
        harness.stepSeconds(2.1);
        harness.tap({0.5f, 3.0f});  // open paper, below the HUD
        ASSERT_TRUE(harness.stepUntil([&] { return failShown(); }, 900)) << "no loss";
    }
    void save(const char* name) {
        const std::string path = testing::TempDir() + name;
        ASSERT_TRUE(harness.capture().savePng(path));
        std::printf("frame: %s\n", path.c_str());
    }

    Harness harness{{.width = 540, .height = 960, .render = true, .assets = {}}};
};

TEST_F(Session, LossesBringOneInterstitialAndAVideoHintComesTwoSecondsIn) {
    harness.playLevel(2);
    harness.step();
    for (int loss = 1; loss <= 3; ++loss) {
        loseOnce();
        harness.step(2);
        EXPECT_EQ(screens().interstitialOpen(), loss == 3) << "loss " << loss;
        if (loss < 3) {
            ASSERT_TRUE(press("RestartInEditor"));
        }
    }
    EXPECT_EQ(AdsManager::Instance()->interstitialsShown(), 1);
    save("session-interstitial.png");
    harness.stepSeconds(HouseAdScreens::kCloseDelay);
    ASSERT_TRUE(press("closeInterstitial"));
    EXPECT_FALSE(screens().interstitialOpen());

    harness.playLevel(16);
    harness.step();
    ASSERT_TRUE(harness.stepUntil([] { return AdsManager::Instance()->GetRewardAvailable(); }, 600));
    ASSERT_TRUE(press("getHintViaVideoAdsInGame"));
    EXPECT_NE(std::ranges::find(harness.infos(), "hinnnnntttttt....."), harness.infos().end());
    EXPECT_TRUE(screens().videoOpen());
    harness.stepSeconds(1.9);
    EXPECT_FALSE(hintShows());
    harness.stepSeconds(0.2);
    EXPECT_TRUE(hintShows()) << "2 s after the video started";
    save("session-rewarded.png");
    harness.stepSeconds(HouseAdScreens::kVideoLength - 2.0);
    ASSERT_TRUE(press("closeVideo"));
    EXPECT_EQ(AdsManager::Instance()->rewardedShown(), 1);

    std::ifstream in(harness.dataDir() / "analytics.jsonl");
    std::vector<std::string> screensSeen;
    int lines = 0;
    for (std::string line; std::getline(in, line); ++lines) {
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << line;
        ASSERT_TRUE(j.contains("time"));
        if (j["type"] == "event") screensSeen.push_back(j["name"]);
    }
    EXPECT_EQ(lines, 5 + 4) << "the set-up and every load of the play scene";
    EXPECT_EQ(screensSeen, std::vector<std::string>(4, "screen_game"));
}

}  // namespace
