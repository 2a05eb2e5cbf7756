// The play screen's controller through the real play scene: the HUD's ink display and its rule, the
// chapter gate, the navigation handlers and what they store, the hint handlers with and without a video,
// and the highlight of the hint button.
#include <algorithm>
#include <ostream>

#include "PlayScreenFixture.h"
#include "gameplay/InkHelper.h"
#include "level/Level.h"
#include "level/TutorialSetting.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/HouseAdNetwork.h"
#include "services/AdsManager.h"
#include "start/DemoLevel.h"

namespace play_screen_test {
namespace {

// One row of the ink table: used and limit go in, bar and text are what the HUD must show for
// them.
struct InkCase {
    const char* name;
    int used;
    int limit;
    float bar;
    const char* text;
    // ctest and failure messages show the case by its name.
    friend void PrintTo(const InkCase& c, std::ostream* out) { *out << c.name; }
};

class InkDisplay : public PlayScreen, public testing::WithParamInterface<InkCase> {};

// Sets the limit and calls the HUD's handler directly, so no stroke is needed and any ratio can be
// tried. The level must be playing first, because the accessors go through instances that belong
// to the running scene.
TEST_P(InkDisplay, ShowsTheRemainingShare) {
    play(1);
    ink().limitInk = GetParam().limit;
    ui().onInkUsing(GetParam().used);
    EXPECT_FLOAT_EQ(ui().inkBarValue(), GetParam().bar);
    EXPECT_EQ(ui().inkText(), GetParam().text);
}

// Bar and text both start from the used share rounded to two decimals: 3 of 8 is 0.375, rounded to
// 0.38, which leaves 0.62. Spending beyond the limit shows an empty bar, not a negative one.
INSTANTIATE_TEST_SUITE_P(
    Cases, InkDisplay,
    testing::Values(InkCase{"Untouched", 0, 100, 1.0f, "100%"},
                    InkCase{"ThirtySevenOfAHundred", 37, 100, 0.63f, "63%"},
                    // 0.995 rounds to 1.00 (halves to even on the double of the float ratio).
                    InkCase{"AlmostAll", 199, 200, 0.0f, "0%"}, InkCase{"AllOfIt", 100, 100, 0.0f, "0%"},
                    InkCase{"BeyondTheBudget", 150, 100, 0.0f, "0%"},
                    // The ratio rounds halves to even: 0.125 to 0.12, 0.375 to 0.38.
                    InkCase{"OneEighthRoundsDown", 1, 8, 0.88f, "88%"},
                    InkCase{"ThreeEighthsRoundUp", 3, 8, 0.62f, "62%"},
                    // 1 - 0.33f is 0.66999996 in single precision, which truncates to 66.
                    InkCase{"AThirdTruncates", 1, 3, 0.67f, "66%"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayScreen, HudStartsFullWithTheStoredLevelNumber) {
    play(12);
    EXPECT_EQ(ui().levelLabelText(), "Level 12");
    EXPECT_EQ(ui().inkText(), "100%");
    EXPECT_FLOAT_EQ(ui().inkBarValue(), 1.0f);
}

TEST_F(PlayScreen, DemoLevelNameMakesTheLabel) {
    Demo::Level::targetLevelName = "Level_3";
    play(3);
    // The stored number now disagrees with the name, so a label built from it would read "Level 9"
    // after the reload.
    data().setLevelForGameScene(9);
    harness->reload();
    harness->step();
    EXPECT_EQ(ui().levelLabelText(), "Level 3") << "the stored level number is not used";
}

// The meter only reports while the HUD listens; a drawn stroke then costs its ink and sets the stars.
TEST_F(PlayScreen, DrawnStrokeCostsItsInkAndTheStarsFollow) {
    play(1);
    harness->stepSeconds(2.1);
    ASSERT_TRUE(ink().onInkUsing) << "the HUD installs its listener at start";
    // Five points 0.3 apart, held 4 frames each, placed to the side so that the stroke stays out
    // of the ball's way down.
    harness->drawStroke({{-1.8f, 2.6f}, {-1.5f, 2.6f}, {-1.2f, 2.6f}, {-0.9f, 2.6f}, {-0.6f, 2.6f}}, 4);
    ASSERT_GT(ink().usedInk, 4) << "2 ink per point of the stroke";
    EXPECT_EQ(ink().usedInk % 2, 0);
    // Repeats the HUD's own sum, since the exact ink depends on how many points the stroke
    // records: 10 ink of 40 would be a ratio of 0.25 and read "75%".
    const float left = 1.0f - InkHelper::usedInkRatio(ink().usedInk, kBudget);
    EXPECT_EQ(ui().inkText(), std::to_string(static_cast<int>(left * 100.0f)) + "%");
    EXPECT_LT(ui().inkBarValue(), 1.0f);
    // There is no separate release(): ending the stroke already lets the ball go.
    ASSERT_TRUE(harness->stepUntil([&] { return winShown(); }, 600));
    // Gives the dialog time to bring up its stars before they are counted.
    harness->stepSeconds(1.5);
    const int stars = InkHelper::usedInkToStars(InkHelper::usedInkRatio(ink().usedInk, kBudget));
    EXPECT_EQ(ui().winDialog->starsShown(), stars);
    EXPECT_FLOAT_EQ(data().getLevelUsedInk(1), InkHelper::usedInkRatio(ink().usedInk, kBudget));
}

TEST_F(PlayScreen, WithoutTheListenerNothingIsMetered) {
    play(1);
    harness->stepSeconds(2.1);
    // Has to come after play(), because the HUD installs its listener when the scene starts.
    ink().onInkUsing = {};
    harness->drawStroke({{-1.8f, 2.6f}, {-1.5f, 2.6f}, {-1.2f, 2.6f}, {-0.9f, 2.6f}}, 4);
    EXPECT_EQ(ink().usedInk, 0);
    EXPECT_EQ(ui().inkText(), "100%");
}

// One row of the chapter gate: the stars held before the win, those the win adds, and the level
// that must open or the toast that must appear instead.
struct GateCase {
    const char* name;
    int level;
    int storedStars;  // three-star levels stored before the win, from level 1 on
    int winStars;
    int opens;  // 0: the player stays on the dialog
    const char* toast;
    // ctest and failure messages show the case by its name.
    friend void PrintTo(const GateCase& c, std::ostream* out) { *out << c.name; }
};

class ChapterGate : public PlayScreen, public testing::WithParamInterface<GateCase> {};

TEST_P(ChapterGate, NextLevelOpensOnlyWithTheStarsTheChapterNeeds) {
    const GateCase& c = GetParam();
    // Splits the stored stars into three-star levels plus one level for the remainder: 15 fills
    // levels 1 to 5, and 0 stores nothing because the loop's range is empty.
    solve(1, c.storedStars / 3, 3);
    if (c.storedStars % 3) solve(c.storedStars / 3 + 1, c.storedStars / 3 + 1, c.storedStars % 3);
    play(c.level);
    // The next level's file must exist before nextLevel() loads it; play() writes only the level
    // it starts.
    fixture.writeLevel(c.level + 1, winningLevel());
    // The ink spent sets the stars of this win: of the budget of 40, 8 is a share of 0.2 for three
    // stars, 20 is 0.5 for two and 36 is 0.9 for one.
    win(usedFor(c.winStars));
    ui().nextLevel();
    harness->step();
    EXPECT_EQ(toastText(), c.toast);
    EXPECT_EQ(controller().currentLevelIndex, c.opens ? c.opens : c.level);
    EXPECT_EQ(winShown(), c.opens == 0) << "a locked chapter keeps the dialog";
}

// The first two rows sit on either side of the limit: 15 + 2 = 17 stars stay locked, 15 + 3 = 18
// open level 11. The last row has 36 + 1 = 37, one short of 38. Level 11 to 12 crosses no chapter
// border, so it opens with no stars stored beforehand. In each row the level won lies outside the
// stored ones, so its stars add to the total.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChapterGate,
    testing::Values(GateCase{"SeventeenStarsStayInChapterOne", 10, 15, 2, 0, "Collect 18 stars to unlock"},
                    GateCase{"EighteenStarsOpenChapterTwo", 10, 15, 3, 11, ""},
                    GateCase{"InsideAChapterNoStarsAreNeeded", 11, 0, 1, 12, ""},
                    GateCase{"ChapterThreeNeedsThirtyEight", 20, 36, 1, 0, "Collect 38 stars to unlock"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayScreen, LastLevelLeadsToChapterSelection) {
    play(100);
    win();
    ui().nextLevel();
    harness->step();
    EXPECT_EQ(harness->engine().sceneName(), "Start");
    EXPECT_EQ(harness->store().getInt("CurrentChapterIndex"), 1);
    // Mode 1 is stored here, while the home button stores 2; the start scene is the same in both
    // cases.
    EXPECT_EQ(harness->store().getInt("LoadStartSceneMode"), 1);
    EXPECT_EQ(data().getLevelForGameScene(), 100) << "no level beyond the last is stored";
}

TEST_F(PlayScreen, NextLevelStoresItAndForgetsTheUnlockedHint) {
    play(4);
    fixture.writeLevel(5, winningLevel());
    // Marks the hint of level 4 as unlocked, so the final check shows that moving on clears it.
    GameController::tutorialShowLevelIndex = 4;
    win();
    ui().nextLevel();
    harness->step();
    EXPECT_EQ(data().getLevelForGameScene(), 5);
    EXPECT_EQ(controller().currentLevelIndex, 5);
    EXPECT_EQ(GameController::tutorialShowLevelIndex, -1);
}

// Chapters hold ten levels, so level 24 belongs to chapter 3. Leaving for the start scene also
// clears the unlocked hint, unlike a restart.
TEST_F(PlayScreen, HomeOpensTheLevelsOfTheCurrentChapter) {
    play(24);
    GameController::tutorialShowLevelIndex = 24;
    ui().demoOnHomeClick();
    harness->step();
    EXPECT_EQ(harness->engine().sceneName(), "Start");
    EXPECT_EQ(harness->store().getInt("CurrentChapterIndex"), 3);
    EXPECT_EQ(harness->store().getInt("LoadStartSceneMode"), 2);
    EXPECT_EQ(GameController::tutorialShowLevelIndex, -1);
}

TEST_F(PlayScreen, RestartReloadsTheSameLevelAndKeepsItsHint) {
    play(16);
    // The index equals the level being played, which is what lets the hint return after the reload
    // without a video.
    GameController::tutorialShowLevelIndex = 16;
    ui().RestartInEditor();
    harness->step();
    EXPECT_EQ(controller().currentLevelIndex, 16);
    EXPECT_EQ(GameController::retryCount, 1);
    EXPECT_EQ(GameController::adsCounter, 1) << "a restart above level 15 counts for the attempt counter";
    // The first frame performs the reload; the dashes are checked one frame later.
    harness->step();
    EXPECT_TRUE(controller().currentLevel->tutorialSetting->allDashed[0]->gameObject().activeSelf());
}

// Follows the counter through one cycle: moving on from level 1 makes it 1, the first loss 2, and
// the second loss is the third event, which sets it back to 0 and brings the interstitial. The
// restart in between doesn't count.
TEST_F(PlayScreen, EveryThirdMoveOnOrLossAsksForAnInterstitial) {
    fixture.writeLevel(2, losingLevel());
    play(1);
    AdsManager& ads = *AdsManager::Instance();
    win();
    ui().nextLevel();
    harness->step();
    EXPECT_EQ(ads.shownumber, 1);
    lose();
    EXPECT_EQ(ads.shownumber, 2);
    EXPECT_EQ(ads.interstitialsShown(), 0);
    ui().RestartInEditor();
    harness->step();
    lose();
    EXPECT_EQ(ads.shownumber, 0);
    // The advert is checked a couple of frames after the loss that asked for it.
    harness->step(2);
    EXPECT_EQ(ads.interstitialsShown(), 1);
}

// Looks at the first dashed stroke only, which is enough because the fixture's hint has just one.
// The level must be loaded.
bool hintShows(GameController& c) {
    return c.currentLevel->tutorialSetting->allDashed[0]->gameObject().activeSelf();
}

TEST_F(PlayScreen, HintIsFreeUpToLevelFifteen) {
    play(15);
    ASSERT_FALSE(hintShows(controller()));
    // No frame runs between this call and the checks, so a free hint must appear at once. The
    // highlight check means something because level 15 starts with it lit.
    ui().getHintViaVideoAdsInGame();
    EXPECT_TRUE(hintShows(controller()));
    EXPECT_EQ(GameController::tutorialShowLevelIndex, 15);
    for (platform::GameObject* button : ui().adsButtons) EXPECT_FALSE(button->activeSelf());
    EXPECT_FALSE(ui().highLightHint->activeSelf()) << "pressing the hint drops its highlight";
}

TEST_F(PlayScreen, HintFromLevelSixteenWithoutAVideoOnlyToasts) {
    play(16);
    ui().getHintViaVideoAdsInGame();
    EXPECT_EQ(toastText(), "There is no rewarded video.");
    // Longer than the two seconds a hint takes after a video, so a hint wrongly granted would be
    // showing by now.
    harness->stepSeconds(2.5);
    EXPECT_FALSE(hintShows(controller()));
    EXPECT_EQ(GameController::tutorialShowLevelIndex, -1);
    EXPECT_EQ(AdsManager::Instance()->rewardedShown(), 0);
    EXPECT_EQ(toastText(), "") << "the toast has faded out by itself";
}

TEST_F(PlayScreen, HintAfterAVideoComesTwoSecondsLater) {
    play(16);
    ASSERT_TRUE(videoLoads());
    ui().getHintViaVideoAdsInGame();
    harness->step();
    EXPECT_EQ(AdsManager::Instance()->rewardedShown(), 1);
    // Compares whole lines, so the logged text must equal this string exactly.
    EXPECT_NE(std::ranges::find(harness->infos(), "hinnnnntttttt....."), harness->infos().end());
    // Brackets the delay: 1.9 seconds are still too early, and 0.2 more pass the two-second mark.
    harness->stepSeconds(1.9);
    EXPECT_FALSE(hintShows(controller()));
    harness->stepSeconds(0.2);
    EXPECT_TRUE(hintShows(controller()));
    EXPECT_EQ(GameController::tutorialShowLevelIndex, 16);
}

// Level 3 is within the free range, so the dialog's hint needs no video and goes straight to the
// reload.
TEST_F(PlayScreen, DialogHintReloadsTheLevelWithItsHint) {
    fixture.writeLevel(3, losingLevel());
    play(3);
    lose();
    ui().getHintViaVideoAdsInFailDialog();
    harness->step(2);
    EXPECT_FALSE(failShown()) << "a fresh load";
    EXPECT_TRUE(hintShows(controller()));
}

TEST_F(PlayScreen, DialogHintFromLevelSixteenNeedsAVideo) {
    fixture.writeLevel(16, losingLevel());
    platform::ads::HouseAdNetwork& network = harness->engine().subsystem<platform::ads::HouseAdNetwork>();
    // Set before play, because a video could otherwise load during the frames that lose() runs.
    network.setFillRate(0.0);
    play(16);
    lose();
    // The first request goes through the win dialog's handler and the second through the fail
    // dialog's, so both are held to the video rule.
    ui().getHintViaVideoAdsInWinDialog();
    EXPECT_EQ(toastText(), "There is no rewarded video.");
    network.setFillRate(1.0);
    ASSERT_TRUE(videoLoads()) << "a failed load asks again";
    ui().getHintViaVideoAdsInFailDialog();
    harness->step();
    EXPECT_EQ(AdsManager::Instance()->rewardedShown(), 1);
    harness->stepSeconds(2.1);
    EXPECT_FALSE(failShown());
    EXPECT_TRUE(hintShows(controller())) << "the level reloads with its hint once the video has run";
}

// One row of the highlight table; loads counts every load of the level, the first included.
struct HighlightCase {
    const char* name;
    int level;
    int loads;
    bool lit;
    // ctest and failure messages show the case by its name.
    friend void PrintTo(const HighlightCase& c, std::ostream* out) { *out << c.name; }
};

class HintHighlight : public PlayScreen, public testing::WithParamInterface<HighlightCase> {};

TEST_P(HintHighlight, MarksTheTutorialLevelsAndLongStruggles) {
    play(GetParam().level);
    // Starts at 1 because play() has already loaded the level once: 6 loads mean five reloads.
    for (int i = 1; i < GetParam().loads; ++i) harness->reload();
    harness->step();
    EXPECT_EQ(ui().highLightHint->activeSelf(), GetParam().lit);
}

// Levels 7 and 15 light up on their first load. Level 8 stays dark through its fifth load and
// lights up on the sixth, so the last two rows pin the limit from both sides.
INSTANTIATE_TEST_SUITE_P(Cases, HintHighlight,
                         testing::Values(HighlightCase{"LevelSevenAtOnce", 7, 1, true},
                                         HighlightCase{"LevelFifteenAtOnce", 15, 1, true},
                                         HighlightCase{"LevelEightNot", 8, 1, false},
                                         HighlightCase{"FifthLoadNot", 8, 5, false},
                                         HighlightCase{"SixthLoad", 8, 6, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace play_screen_test
