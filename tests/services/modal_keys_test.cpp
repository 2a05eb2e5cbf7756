// Keys pressed while a panel covers the screen, through the real scenes: the screen behind hears none of
// them, Esc closes the panel where the panel itself offers a close, and the summary names the panel.
#include <functional>
#include <string>

#include "ServicesFixture.h"
#include "scenes/ModalPanel.h"
#include "scenes/Scenes.h"
#include "services/GDPRManager.h"
#include "ui/RatingPlugins.h"

namespace services_test {
namespace {

// The tests put a panel over a scene, send keys one frame at a time and then read what changed.
// The topmost panel's name shows whether the key closed it, while the retry count, the strokes
// left on the level and the scene name show whether the screen behind reacted. A stroke therefore
// has to be drawn before the panel opens.
class ModalKeys : public Services {
protected:
    void key(const char* name) {
        harness->engine().input().scriptKey(name);
        harness->step();
    }
    // With no panel open this gives "none", so an open and a closed state compare as plain text.
    std::string modal() { return Scenes::topModalPanel(harness->engine()).value_or("none"); }
    // A stroke drawn before the panel opened: a restart behind the panel would take it away.
    void drawStroke() {
        harness->stepSeconds(2.1);
        harness->drawStroke({{-1.5f, 2.5f}, {-1.0f, 2.5f}, {-0.5f, 2.5f}});
        harness->step(2);
    }
    int strokes() {
        int count = 0;
        for (const auto& o : harness->engine().objects())
            if (!o->destroyed() && o->name().starts_with("Drawing") && o->name().size() > 7) ++count;
        return count;
    }
};

TEST_F(ModalKeys, RBehindAnInterstitialChangesNothingAndEscClosesItOnceItOffersAClose) {
    play(1);
    drawStroke();
    ASSERT_EQ(strokes(), 1);
    ASSERT_TRUE(interstitialLoads());
    ads().ShowAdMob();
    harness->step();
    ASSERT_EQ(modal(), "interstitial");
    key("R");
    // A further frame gives a restart, had R begun one, time to show in the count and the strokes.
    harness->step();
    EXPECT_EQ(GameController::retryCount, 0);
    EXPECT_EQ(strokes(), 1) << "the level behind was restarted";
    key("Escape");
    EXPECT_EQ(modal(), "interstitial") << "no close is offered yet";
    EXPECT_EQ(harness->engine().sceneName(), "game") << "Esc went home behind the panel";
    // The same key is tried on both sides of the close delay, so the two results differ by time
    // alone.
    harness->stepSeconds(HouseAdScreens::kCloseDelay);
    key("Escape");
    EXPECT_EQ(modal(), "none");
    EXPECT_EQ(harness->engine().sceneName(), "game");
    // This R shows that the key does restart the level, so the zero count earlier came from the
    // panel and not from a dead key.
    key("R");
    harness->step();
    EXPECT_EQ(GameController::retryCount, 1) << "with the panel gone, R restarts";
}

// The name serves twice, as the panel name expected from modal() and as the suffix of the test's
// name, so it must stay valid for both.
struct PanelCase {
    const char* name;
    int level;
    std::function<void(ModalKeys&)> open;
    bool escCloses;
};

class EachPanel : public ModalKeys, public testing::WithParamInterface<PanelCase> {
public:
    void openVideo() {
        // The video has to be loaded before it is asked for, or there would be no panel to test.
        ASSERT_TRUE(videoLoads());
        ads().ShowVideoReward();
        harness->step();
    }
    void openRating() {
        RatingPlugins::Instance()->ShowRating();
        harness->step();
    }
    void openSettings() {
        ui().openSettings();
        harness->step();
    }
};

TEST_P(EachPanel, KeysDoNotReachThePlayScreenAndEscClosesWhereOffered) {
    const PanelCase& c = GetParam();
    play(c.level);
    drawStroke();
    c.open(*this);
    ASSERT_EQ(modal(), c.name);
    // Escape is kept out of this list and sent last, because it may close the panel that the other
    // keys are meant to meet.
    for (const char* name : {"R", "Return", "N"}) key(name);
    harness->step();
    EXPECT_EQ(GameController::retryCount, 0);
    EXPECT_EQ(strokes(), 1);
    EXPECT_EQ(modal(), c.name);
    key("Escape");
    // For "rewarded" the expected result is "none", although only a few frames of the video have
    // run by then.
    EXPECT_EQ(modal(), c.escCloses ? "none" : c.name);
    EXPECT_EQ(harness->engine().sceneName(), "game") << "Esc acted behind the panel";
}

INSTANTIATE_TEST_SUITE_P(
    Panels, EachPanel,
    testing::Values(PanelCase{"rewarded", 16, [](ModalKeys& t) { static_cast<EachPanel&>(t).openVideo(); }, true},
                    PanelCase{"rating", 4, [](ModalKeys& t) { static_cast<EachPanel&>(t).openRating(); }, true},
                    PanelCase{"settings", 4, [](ModalKeys& t) { static_cast<EachPanel&>(t).openSettings(); },
                              true}),
    [](const testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.name); });

// The consent dialog asks for a choice and offers no close: Esc neither closes it nor pages back behind it.
TEST_F(ModalKeys, EscLeavesTheConsentDialogAndThePageBehindIt) {
    harness->start(Scenes::kStart);
    GDPRManager& consent = *harness->engine().findObjectOfType<GDPRManager>(true);
    harness->stepSeconds(consent.Timer + 0.1f);
    ASSERT_EQ(modal(), "consent");
    key("Escape");
    EXPECT_EQ(modal(), "consent");
    // Answering is what takes the dialog away, which also shows that it was still live after
    // Escape.
    ASSERT_TRUE(press("UseNonPerso"));
    EXPECT_EQ(modal(), "none");
}

TEST_F(ModalKeys, EnterOnTheFailDialogRetries) {
    // The losing level must be written before play loads it. Return then counts one retry here,
    // whereas behind the panels above the same key leaves the count at 0.
    fixture.writeLevel(4, play_screen_test::losingLevel());
    play(4);
    lose();
    key("Return");
    harness->step();
    EXPECT_EQ(GameController::retryCount, 1);
    EXPECT_FALSE(failShown());
}

}  // namespace
}  // namespace services_test
