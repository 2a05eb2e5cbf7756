// The rating prompt through the real play and start scenes: its rules over the stored keys with an injected
// clock (the first prompt after level 15, then five three-star wins and a later day), the backdrop at the
// contact, the answers and what they store, one store page for five stars, the close button, and the start
// page's button.
#include <algorithm>

#include "PlayScreenFixture.h"
#include "platform/app/Application.h"
#include "platform/ui/Button.h"
#include "progress/GameConfig.h"
#include "scenes/Scenes.h"
#include "support/CaseName.h"
#include "ui/RatingPanelManager.h"
#include "ui/RatingPlugins.h"
#include "ui/StarChanging.h"

namespace play_screen_test {
namespace {

// Fixed days make "a later day" independent of when the tests run; the rule cases store one of
// them, or an empty date, as the last prompt's.
constexpr const char* kToday = "20270315";
constexpr const char* kYesterday = "20270314";

class Rating : public PlayScreen {
protected:
    // The clock is a replaceable static function, so it is set here, before a test body plays its
    // first level.
    Rating() { RatingPlugins::today = [] { return std::string(kToday); }; }

    bool promptShown() { return RatingPlugins::Instance()->ratingShown(); }
    bool backdropShown() { return ui().rateBg->activeInHierarchy(); }
    // Runs a win of `level` with `stars` up to its contact.
    void winUntilContact(int level, int stars) {
        // Unlike win(), this stops as soon as the controller reports the win, not when the dialog
        // shows, so a caller can look at the backdrop and time the prompt from the contact.
        play(level);
        harness->stepSeconds(2.1);
        release();
        // Set after the releasing tap and before the contact, so the grade comes from this number:
        // 8, 20 or 36 of the budget of 40, that is 20%, 50% or 90%, for three, two or one star.
        ink().usedInk = usedFor(stars);
        ASSERT_TRUE(harness->stepUntil([&] { return controller().isWin; }, 600)) << "no win";
    }
    // The pointer over a star's hit area, as a finger or the mouse would come over it.
    // A finger coming over star n (a mouse only previews on hover; see rating_stars_test).
    bool touchStar(int n) {
        for (const platform::UINode& node : platform::listUIElements(harness->engine())) {
            if (node.name != "Star" + std::to_string(n)) continue;
            const platform::Vector2 at{node.rect.x + node.rect.width * 0.5f, node.rect.y + node.rect.height * 0.5f};
            // Began and Ended get a frame each, so the interface handles the touch as two separate
            // events.
            harness->engine().input().scriptTouch(0, platform::TouchPhase::Began, at);
            harness->step();
            harness->engine().input().scriptTouch(0, platform::TouchPhase::Ended, at);
            harness->step();
            return true;
        }
        return false;
    }
    std::vector<std::string> linksOpened;
    void watchLinks() {
        // Stands in for the system's opener: the address is recorded, and true reports it as
        // opened. The lambda writes to this fixture's list.
        harness->engine().app().setUrlOpener([this](const std::string& url) {
            linksOpened.push_back(url);
            return true;
        });
    }
};

// The first five values after the name describe the stored state and the win that meets it; the
// last three are what the test expects.
struct RuleCase {
    const char* name;
    bool needRate;
    bool hasShowRate;
    int count;
    const char* lastDate;
    int level;
    int stars;
    bool backdrop;  // at the contact
    bool prompt;    // 3.5 s later
    int countAfter;
};

class RatingRules : public Rating, public testing::WithParamInterface<RuleCase> {};

TEST_P(RatingRules, DecideThePromptAfterAWin) {
    const RuleCase& c = GetParam();
    // The stored keys are written before the level is played, so the win is judged against them.
    data().setNeedRate(c.needRate);
    data().setHasShowRate(c.hasShowRate);
    data().set3StarCountSinceLastRate(c.count);
    data().setLastRateDate(c.lastDate);
    winUntilContact(c.level, c.stars);
    EXPECT_EQ(backdropShown(), c.backdrop);
    // 3.4 s and then 0.2 s more bracket the 3.5 s delay: no prompt at 3.4 s, the decision visible
    // at 3.6 s. By then the backdrop is gone whether or not a prompt came.
    harness->stepSeconds(3.4);
    EXPECT_FALSE(promptShown()) << "not before 3.5 s";
    harness->stepSeconds(0.2);
    EXPECT_FALSE(backdropShown());
    EXPECT_EQ(promptShown(), c.prompt);
    EXPECT_EQ(data().get3StarCountSinceLastRate(), c.countAfter);
    // The date moves to today only when a prompt was shown; otherwise the stored one must be
    // untouched.
    EXPECT_EQ(data().getLastRateDate(), c.prompt ? kToday : c.lastDate);
    if (c.level == GameConfig::score_first && c.needRate) {
        EXPECT_TRUE(data().hasShowRate());
    }
}

// The counter is expected to take in the win before the prompt is decided, but after the backdrop
// is: a stored 4 with a three-star win shows no backdrop, reaches 5, prompts and returns to 0. On
// the day of the last prompt, 5 becomes 6 and nothing shows. The level 15 prompt leaves the
// counter running, 5 to 6, while a periodic one clears it. An empty date passes as an earlier day.
// With needRate false the counter stands still, 9 staying 9, though the backdrop still appears.
INSTANTIATE_TEST_SUITE_P(
    Cases, RatingRules,
    testing::Values(RuleCase{"FirstWinOfLevel15EvenWithOneStar", true, false, 0, "", 15, 1, true, true, 0},
                    RuleCase{"FirstPromptKeepsTheCounter", true, false, 5, "", 15, 3, true, true, 6},
                    RuleCase{"SecondWinOfLevel15", true, true, 0, "", 15, 1, false, false, 0},
                    RuleCase{"FifthThreeStarWinOnALaterDay", true, true, 4, kYesterday, 3, 3, false, true, 0},
                    RuleCase{"CounterFullOnThePromptsDay", true, true, 5, kToday, 3, 3, false, false, 6},
                    RuleCase{"LaterDayWhateverTheGrade", true, true, 6, kYesterday, 3, 1, true, true, 0},
                    RuleCase{"PeriodicBeforeLevel15", true, false, 5, "", 3, 2, true, true, 0},
                    RuleCase{"FinishedNeverPrompts", false, true, 9, "", 3, 3, true, false, 9},
                    RuleCase{"FinishedBeforeLevel15", false, false, 0, "", 15, 3, true, false, 0}),
    [](const auto& info) { return testing_support::caseName(info.param.name); });

struct AnswerCase {
    int stars;
    bool needRateAfter;
    int storePages;
};

class Answers : public Rating, public testing::WithParamInterface<AnswerCase> {};

// The dialog is opened directly, with no win before it, so the stored keys reflect the answer and
// not the prompt rules.
TEST_P(Answers, EndTheAutomaticPromptsOnOneTwoOrFiveStars) {
    watchLinks();
    play(1);
    ui().showRateDialog();
    harness->step();
    ASSERT_TRUE(touchStar(GetParam().stars));
    EXPECT_EQ(RatingPanelManager::Instance()->grade, GetParam().stars);
    ASSERT_TRUE(press("OnOKClick"));
    EXPECT_FALSE(promptShown()) << "the scene's answer handler hides it";
    EXPECT_EQ(data().needRate(), GetParam().needRateAfter);
    EXPECT_EQ(static_cast<int>(linksOpened.size()), GetParam().storePages);
    if (GetParam().storePages) {
        EXPECT_EQ(linksOpened[0], GameConfig::GAME_APPSTORE_URL(harness->engine()));
    }
    // The log line is matched whole, for example "onRate 5", which shows that the chosen grade
    // reached the answer handler.
    EXPECT_NE(std::ranges::find(harness->infos(), "onRate " + std::to_string(GetParam().stars)),
              harness->infos().end());
}

// Three and four stars leave needRate true, so later prompts remain possible; one, two and five
// clear it, and five alone opens a page.
INSTANTIATE_TEST_SUITE_P(Cases, Answers,
                         testing::Values(AnswerCase{1, false, 0}, AnswerCase{2, false, 0}, AnswerCase{3, true, 0},
                                         AnswerCase{4, true, 0}, AnswerCase{5, false, 1}),
                         [](const auto& info) { return std::to_string(info.param.stars) + "Stars"; });

TEST_F(Rating, TheConfirmWaitsForAStarAndEachOpeningStartsWithoutOne) {
    play(1);
    ui().showRateDialog();
    harness->step();
    // One reference serves both openings, since the panel is hidden and shown again rather than
    // rebuilt.
    const RatingPanelManager& panel = *RatingPanelManager::Instance();
    EXPECT_FALSE(panel.OKBtn->interactable());
    ASSERT_TRUE(touchStar(4));
    EXPECT_TRUE(panel.OKBtn->interactable());
    ASSERT_TRUE(press("OnCloseClick"));
    EXPECT_EQ(RatingPlugins::Instance()->grade, 4) << "copied when hidden";
    ui().showRateDialog();
    harness->step();
    EXPECT_FALSE(panel.OKBtn->interactable());
    const StarChanging& stars = *RatingPlugins::Instance()->ratingCanvas->getComponentInChildren<StarChanging>(true);
    // After reopening, no star is lit and the button is off although the panel still holds 4. The
    // grade alone therefore does not tell whether a star was chosen in this opening.
    EXPECT_TRUE(std::ranges::none_of(stars.Stars, [](auto* s) { return s->activeSelf(); }));
    EXPECT_EQ(panel.grade, 4) << "the grade stays until a star is chosen";
}

TEST_F(Rating, ClosingChangesNoStoredKey) {
    // Both values are set away from a fresh store's state, so a close that reset them would show
    // up.
    data().setHasShowRate(true);
    data().set3StarCountSinceLastRate(3);
    play(1);
    ui().showRateDialog();
    harness->step();
    // Read after the dialog opens, so the comparison covers the closing alone.
    const std::string date = data().getLastRateDate();
    ASSERT_TRUE(press("OnCloseClick"));
    EXPECT_FALSE(promptShown());
    EXPECT_TRUE(data().needRate());
    EXPECT_TRUE(data().hasShowRate());
    EXPECT_EQ(data().get3StarCountSinceLastRate(), 3);
    EXPECT_EQ(data().getLastRateDate(), date);
}

TEST_F(Rating, AStarNumberOutOfRangeIsReportedAndTaken) {
    play(1);
    ui().showRateDialog();
    harness->step();
    // Called directly because no star on the screen carries the number 7. The error is logged, yet
    // the grade is still taken over.
    RatingPlugins::Instance()->ratingCanvas->getComponentInChildren<StarChanging>(true)->ChangeStar(7);
    EXPECT_NE(std::ranges::find(harness->errors(), "Star index out of range."), harness->errors().end());
    EXPECT_EQ(RatingPanelManager::Instance()->grade, 7);
}

TEST_F(Rating, ThePanelIsOneForTheRunAndTheStartPageOpensItWhateverTheRules) {
    // With needRate off the automatic prompt stays away, so the opening further down can only come
    // from the start page's button.
    data().setNeedRate(false);
    play(1);
    // Kept to compare identity after the scene change: the same address means the object was
    // carried over, not created again.
    RatingPlugins* plugins = RatingPlugins::Instance();
    ASSERT_TRUE(plugins);
    EXPECT_EQ(plugins->gameObject().name(), "RatingPlugins");
    harness->engine().loadScene(Scenes::kStart);
    harness->step(2);
    EXPECT_EQ(RatingPlugins::Instance(), plugins) << "it survives the switch";
    ASSERT_TRUE(press("OnRatingClick")) << "the start page's rating button";
    harness->step();
    EXPECT_TRUE(promptShown());
    ASSERT_TRUE(touchStar(3));
    ASSERT_TRUE(press("OnOKClick"));
    EXPECT_FALSE(promptShown());
    EXPECT_EQ(data().getLastRateDate(), "") << "this opening does not count as a prompt";
}

}  // namespace
}  // namespace play_screen_test
