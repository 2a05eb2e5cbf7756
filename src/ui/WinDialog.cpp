/*
 * Plays the win dialog's star sequence and fills in the chapter's totals. Either show method
 * starts a delayed routine that leads to showStars, whose stepping routine reveals one star at a
 * time, and each star schedules its own effect and sound. The chapter part is computed at once
 * from the saved progress, so it does not wait for the animation.
 */
#include "ui/WinDialog.h"

#include <memory>

#include "gameplay/InkHelper.h"
#include "gameplay/PlayServices.h"
#include "gameplay/RoutineHelper.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/GameDataManager.h"

// Waits the interval before each star, then reveals it; ends after the last one.
class StarsStepByStep : public platform::Routine {
public:
    StarsStepByStep(WinDialog& dialog, int starCount) : dialog_(dialog), starCount_(starCount) {}

    // The first call reveals nothing and only starts the wait; each later call reveals the star
    // that was waited for. With 2 stars: wait, star 0 and wait, star 1 and end. With 0 stars the
    // first call already ends the routine.
    bool moveNext() override {
        if (waiting_) dialog_.revealStar(next_++);
        waiting_ = next_ < starCount_ && next_ < WinDialog::kMaxStars;
        return waiting_;
    }
    const platform::WaitInstruction* current() const override { return &wait_; }

private:
    WinDialog& dialog_;
    int starCount_;
    int next_ = 0;
    bool waiting_ = false;
    platform::WaitInstruction wait_ = platform::WaitInstruction::forSeconds(WinDialog::kStarInterval);
};

void WinDialog::show(int levelIndex, int starCount) {
    revealGrade(starCount);
    showFinishLevelsCount(levelIndex);
}

void WinDialog::showPlayersLevel(int starCount) {
    for (platform::GameObject* row : chapterRows)
        if (row) row->setActive(false);
    if (nextLabel) nextLabel->setText("My levels");
    revealGrade(starCount);
}

void WinDialog::revealGrade(int starCount) {
    if (starCount >= kMaxStars && adsButton && adsButton->activeSelf()) adsButton->setActive(false);
    // The first star comes after this delay plus one interval, about 0.1 + 0.3 = 0.4 s.
    startRoutine(RoutineHelper::StartRoutineDelay<int>(
        kShowStarsAfter, Delegates::CallBackWith1Params<int>([this](int n) { showStars(n); }), starCount));
}

void WinDialog::showStars(int starCount) {
    startRoutine(std::make_unique<StarsStepByStep>(*this, starCount));
}

void WinDialog::revealStar(int index) {
    if (platform::GameObject* star = starsContainer ? starsContainer->child(index) : nullptr)
        star->setActive(true);
    if (platform::GameObject* slot = starSlots ? starSlots->child(index) : nullptr) slot->setActive(false);
    // The effect follows its star by 0.25 s, less than the 0.3 s between stars, so it is due
    // before the next star.
    startRoutine(RoutineHelper::StartRoutineDelay<int>(
        kEffectAfterStar, Delegates::CallBackWith1Params<int>([this](int i) { revealStarEffect(i); }),
        index));
}

void WinDialog::revealStarEffect(int index) {
    if (platform::GameObject* effect = StarsEffectContainer ? StarsEffectContainer->child(index) : nullptr)
        effect->setActive(true);
    // Indexes start at 0 and sound names at 1: the first star plays "score1".
    if (PlayServices* services = engine().findSubsystem<PlayServices>())
        services->PlayAudioEffect("score" + std::to_string(index + 1), 1.0f);
}

void WinDialog::showFinishLevelsCount(int levelIndex) {
    GameDataManager& data = GameDataManager::instance();
    const int chapter = data.getChapterByLevelIndex(levelIndex);
    const int count = data.getChapterLevelsCount(chapter);
    const int first = data.getChapterFirstLevelIndex(chapter);
    int sum = 0;
    // Covers the chapter's own levels only: a first index of 10 and a count of 5 give 10 to 14.
    for (int level = first; level < first + count; ++level) {
        platform::GameObject* marker = nullptr;
        if (lightTemplate && finishLevelInSameChapterContainer) {
            // Every call adds new markers to the container and removes none, so one call per
            // dialog gives one marker per level.
            marker = &engine().instantiate(lightTemplate, finishLevelInSameChapterContainer);
            marker->setActive(true);
        }
        platform::GameObject* light = nullptr;
        if (marker)
            for (platform::GameObject* c : marker->children())
                if (c->name() == "Light") light = c;
        const bool solved = data.isLevelFinish(level);
        if (light) light->setActive(solved);
        // Stars are not read from storage but worked out again from the ink used; an unsolved
        // level adds nothing.
        if (solved) sum += InkHelper::usedInkToStars(data.getLevelUsedInk(level));
    }
    const int most = count * kMaxStars;
    if (finishLevelText) finishLevelText->setText(std::to_string(sum) + " / " + std::to_string(most));
    // Five levels allow 15 stars, so 9 earned show "9 / 15" and fill 0.6. An empty chapter gets 0
    // instead of a division by zero.
    if (finishLevelProgress)
        finishLevelProgress->setFillAmount(most > 0 ? static_cast<float>(sum) / static_cast<float>(most)
                                                    : 0.0f);
}

bool WinDialog::hasNextLevel() const {
    GameDataManager& data = GameDataManager::instance();
    // True while the current level is below the level count: with 40 levels, 39 has a next one and
    // 40 has none.
    return data.getLevelCount() >= data.getLevelForGameScene() + 1;
}

int WinDialog::starsShown() const {
    int shown = 0;
    // Tests each star's own active flag, so the count holds even while the dialog itself is
    // hidden; without a container it is 0.
    for (int i = 0; starsContainer && i < kMaxStars; ++i)
        if (platform::GameObject* star = starsContainer->child(i); star && star->activeSelf()) ++shown;
    return shown;
}
