// The win dialog through the real play scene: the stars one by one on their timetable, the hint button
// after a perfect solution, and the chapter's markers and star counter.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <vector>

#include "PlayScreenFixture.h"
#include "audio/AudioManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

namespace play_screen_test {
namespace {

struct RevealCase {
    const char* name;
    int stars;
    // ctest and failure messages show the case by its name.
    friend void PrintTo(const RevealCase& c, std::ostream* out) { *out << c.name; }
};

class StarReveal : public PlayScreen, public testing::WithParamInterface<RevealCase> {
protected:
    // The star sounds are taken out of this game's clips, so each one that plays leaves its warning line
    // at the moment it plays.
    StarReveal() {
        for (const auto& clip : std::filesystem::directory_iterator(fixture.assets() / "Audio"))
            if (clip.path().stem().string().starts_with("score")) std::filesystem::remove(clip.path());
    }
    int soundsPlayed() const {
        return static_cast<int>(
            std::ranges::count(harness->errors(), std::string(AudioManager::MISSING_CLIP_LINE)));
    }
    // Seconds after the dialog opened at which each star, each star's effect and each star's sound came.
    void watch(std::vector<double>& starAt, std::vector<double>& effectAt, std::vector<double>& soundAt) {
        const double opened = harness->engine().time().time;
        WinDialog& dialog = *ui().winDialog;
        const int before = soundsPlayed();
        for (int frame = 0; frame < 120; ++frame) {
            harness->step();
            const double t = harness->engine().time().time - opened;
            while (soundsPlayed() - before > static_cast<int>(soundAt.size())) soundAt.push_back(t);
            for (int i = 0; i < WinDialog::kMaxStars; ++i) {
                if (dialog.starsContainer->child(i)->activeSelf() &&
                    starAt.size() == static_cast<std::size_t>(i))
                    starAt.push_back(t);
                if (dialog.StarsEffectContainer->child(i)->activeSelf() &&
                    effectAt.size() == static_cast<std::size_t>(i))
                    effectAt.push_back(t);
            }
        }
    }
};

// Each reveal lands on the first frame at or after its time: within one frame of 0.4, 0.7, 1.0 s, and its
// effect and sound 0.25 s later.
TEST_P(StarReveal, StarsAndTheirEffectsFollowTheTimetable) {
    play(1);
    win(usedFor(GetParam().stars));
    ASSERT_EQ(ui().winDialog->starsShown(), 0) << "no star at the opening";
    std::vector<double> starAt, effectAt, soundAt;
    watch(starAt, effectAt, soundAt);
    ASSERT_EQ(starAt.size(), static_cast<std::size_t>(GetParam().stars));
    ASSERT_EQ(effectAt.size(), starAt.size());
    ASSERT_EQ(soundAt.size(), starAt.size()) << "one sound per star shown";
    const double frame = 1.0 / 60.0;
    for (std::size_t i = 0; i < starAt.size(); ++i) {
        const double due = 0.4 + 0.3 * static_cast<double>(i);
        EXPECT_GE(starAt[i], due - 1e-6) << "star " << i;
        EXPECT_LE(starAt[i], due + frame + 1e-6) << "star " << i;
        EXPECT_NEAR(effectAt[i] - starAt[i], 0.25, frame + 1e-6) << "effect " << i;
        EXPECT_DOUBLE_EQ(soundAt[i], effectAt[i]) << "sound " << i << " comes with its effect";
    }
    EXPECT_EQ(ui().winDialog->starsShown(), GetParam().stars);
}

INSTANTIATE_TEST_SUITE_P(Grades, StarReveal,
                         testing::Values(RevealCase{"OneStar", 1}, RevealCase{"TwoStars", 2},
                                         RevealCase{"ThreeStars", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayScreen, PerfectSolutionHidesTheDialogsHintButton) {
    play(1);
    win(usedFor(3));
    EXPECT_FALSE(ui().winDialog->adsButton->activeSelf());
    harness->reload();
    win(usedFor(1));
    EXPECT_TRUE(ui().winDialog->adsButton->activeSelf()) << "one star still offers the hint";
}

struct ChapterCase {
    const char* name;
    int level;
    int solvedBefore;  // levels of the chapter solved at three stars before this win, from its first
    int winStars;
    const char* counter;
    int lit;
    // ctest and failure messages show the case by its name.
    friend void PrintTo(const ChapterCase& c, std::ostream* out) { *out << c.name; }
};

class ChapterProgress : public PlayScreen, public testing::WithParamInterface<ChapterCase> {};

TEST_P(ChapterProgress, MarkersAndCounterShowTheChapter) {
    const ChapterCase& c = GetParam();
    const int first = (c.level - 1) / 10 * 10 + 1;
    if (c.solvedBefore > 0) solve(first, first + c.solvedBefore - 1, 3);
    solve(1, 10 * ((c.level - 1) / 10), 3);  // earlier chapters done, so the counter shows only this one
    play(c.level);
    win(usedFor(c.winStars));
    WinDialog& dialog = *ui().winDialog;
    EXPECT_EQ(dialog.finishLevelText->text(), c.counter);
    const std::vector<platform::GameObject*>& markers = dialog.finishLevelInSameChapterContainer->children();
    ASSERT_EQ(markers.size(), 10u);
    int lit = 0;
    for (platform::GameObject* marker : markers) {
        EXPECT_TRUE(marker->activeSelf());
        if (marker->child(0)->activeSelf()) ++lit;
    }
    EXPECT_EQ(lit, c.lit);
    EXPECT_TRUE(markers[static_cast<std::size_t>(c.level - first)]->child(0)->activeSelf())
        << "the level just won";
    int sum = 0;
    std::sscanf(c.counter, "%d", &sum);
    EXPECT_FLOAT_EQ(dialog.finishLevelProgress->fillAmount(), static_cast<float>(sum) / 30.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChapterProgress,
                         testing::Values(ChapterCase{"FirstTwoStarWinOfAFreshChapter", 21, 0, 2, "2 / 30", 1},
                                         ChapterCase{"WholeChapterAtThreeStars", 10, 9, 3, "30 / 30", 10},
                                         ChapterCase{"LastChapter", 95, 4, 1, "13 / 30", 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayScreen, NextLevelExistsUpToTheLastOne) {
    play(99);
    win();
    EXPECT_TRUE(ui().winDialog->hasNextLevel());
    data().setLevelForGameScene(100);
    EXPECT_FALSE(ui().winDialog->hasNextLevel());
}

// Once its stars have come, the dialog stands still and is copied from its kept picture every frame, as the
// HUD's level card is all along; the open animation and the reveals are drawn as they go.
TEST_F(PlayScreen, AStillWinDialogIsCopiedFromItsKeptPicture) {
    harness.reset();
    harness = std::make_unique<Harness>(HarnessDef{.width = 540, .height = 960, .render = true,
                                                   .assets = fixture.assets()});
    play(1);
    win(usedFor(3));
    const platform::UISystem& system = *platform::UISystem::of(harness->engine());
    const long opened = system.layersReused();
    harness->step(10);
    EXPECT_EQ(system.layersReused() - opened, 10) << "the card alone: the panel is still popping in";
    harness->stepSeconds(2.5);  // the last star's effect ends about 2 s after the opening
    const long settled = system.layersReused();
    harness->step(30);
    EXPECT_EQ(system.layersReused() - settled, 60) << "the card and the dialog";
}

}  // namespace
}  // namespace play_screen_test
