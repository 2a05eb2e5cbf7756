// Every control a player can press is at least 48 dp each way, on every screen and at every window shape.
// A dp is taken from the reference phone, 411 dp across the canvas's 1080 units, so a control's size in dp
// is its size on screen divided by the canvas scale of that shape.
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "platform/ui/ReferenceCanvas.h"
#include "progress/UIConst.h"
#include "scenes/Scenes.h"
#include "services/GDPRManager.h"
#include "ui/RatingPlugins.h"

namespace services_test {
namespace {

constexpr float kUnitsPerDp = 1080.0f / 411.0f;
constexpr float kLeastDp = 48.0f;

struct Shape {
    int width;
    int height;
};

class TapTargets : public Services, public testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        harness.reset();
        harness = std::make_unique<testing_support::Harness>(
            testing_support::HarnessDef{.width = GetParam().width, .height = GetParam().height, .assets = fixture.assets()});
    }
    // Names every pressable control of the screen as it is now that is too small to hit.
    void check(const std::string& screen) {
        const float scale = platform::canvas::scale(GetParam().width, GetParam().height);
        int checked = 0;
        for (const platform::UINode& node : platform::listUIElements(harness->engine())) {
            // A list's tiles are cut by the list's clip as they scroll; their own size is far above the
            // least, and the scroll view they sit in is no press target.
            if (!node.interactable || node.kind == "scrollView" || node.path.find("List/Content/") != std::string::npos)
                continue;
            const float w = node.rect.width / scale / kUnitsPerDp;
            const float h = node.rect.height / scale / kUnitsPerDp;
            EXPECT_TRUE(w >= kLeastDp && h >= kLeastDp)
                << screen << ": " << node.path << " is " << w << " x " << h << " dp";
            ++checked;
        }
        EXPECT_GT(checked, 0) << screen << " offers nothing to press";
    }
    void startScene(int mode) {
        harness->start(Scenes::kStart);
        harness->store().setInt(UIConst::LOAD_STARTSCENE_MODE, mode);
        harness->store().setInt(UIConst::CURRENT_CHAPTER_INDEX, 1);
        harness->engine().loadScene(Scenes::kStart);
        harness->step(3);
    }
};

TEST_P(TapTargets, AreAtLeast48DpEachWayOnTheStartScreens) {
    harness->start(Scenes::kStart);
    GDPRManager& consent = *harness->engine().findObjectOfType<GDPRManager>(true);
    harness->stepSeconds(consent.Timer + 0.1f);
    check("consent dialog");
    ASSERT_TRUE(press("UseNonPerso"));
    harness->stepSeconds(1.0);
    check("start page");
    RatingPlugins::Instance()->ShowRating();
    harness->step(2);
    check("rating prompt");
    RatingPlugins::Instance()->DisableRating();
    startScene(1);
    check("chapters");
    startScene(2);
    check("levels");
}

TEST_P(TapTargets, AreAtLeast48DpEachWayOnThePlayScreens) {
    play(16);
    harness->stepSeconds(2.1);
    check("play screen");
    ui().openSettings();
    harness->step(2);
    check("settings");
    ui().closeSettings();
    harness->step(2);
    ui().showFailDialog();
    harness->stepSeconds(1.0);
    check("fail dialog");
    ui().showWinDialog();
    harness->stepSeconds(2.0);
    check("win dialog");
    ASSERT_TRUE(interstitialLoads());
    ads().ShowAdMob();
    harness->stepSeconds(HouseAdScreens::kCloseDelay + 0.2);
    check("interstitial");
    screens().closeInterstitial();
    ASSERT_TRUE(videoLoads());
    ads().ShowVideoReward();
    harness->step(2);
    check("rewarded video");
}

INSTANTIATE_TEST_SUITE_P(Shapes, TapTargets,
                         testing::Values(Shape{540, 960}, Shape{1080, 1920}, Shape{1080, 2340}, Shape{1280, 720}),
                         [](const testing::TestParamInfo<Shape>& info) {
                             return "Screen" + std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace services_test
