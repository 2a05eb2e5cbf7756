// The play scene with its screen, headless, on small fixture levels: the ball sits right above the target,
// so a release wins; a second kind puts the target aside, so a release loses on the bottom edge.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gameplay/GameController.h"
#include "gameplay/InkController.h"
#include "platform/input/Input.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/UITree.h"
#include "progress/GameDataManager.h"
#include "services/AdsManager.h"
#include "support/Harness.h"
#include "support/LevelFixture.h"
#include "ui/FailDialog.h"
#include "ui/GameUIController.h"
#include "ui/Toast.h"
#include "ui/WinDialog.h"

namespace play_screen_test {

using testing_support::Harness;
using testing_support::HarnessDef;
using testing_support::LevelFixture;

// A manual hint of one dashed stroke of five dashes: budget trunc(trunc(5 x 2.5) / 0.3) = 40.
inline std::string manualHint() { return R"({"strokes": [{"points": [[-1.0, 2.0], [-0.55, 2.0]]}]})"; }

inline std::string winningLevel() { return LevelFixture::level(0.0f, 1.0f, 0.0f, -1.0f, manualHint()); }
inline std::string losingLevel() { return LevelFixture::level(0.0f, 1.0f, 1.8f, 3.5f, manualHint()); }

class PlayScreen : public testing::Test {
protected:
    static constexpr int kBudget = 40;

    GameController& controller() { return *GameController::instance; }
    GameUIController& ui() { return *GameUIController::instance; }
    InkController& ink() { return *controller().inkController; }
    GameDataManager& data() { return GameDataManager::instance(); }
    bool winShown() { return ui().winDialog->gameObject().activeInHierarchy(); }
    bool failShown() { return ui().failDialog->gameObject().activeInHierarchy(); }
    std::string toastText() { return ui().toast->shownText().value_or(""); }

    // Starts level n of the fixture (written as a winning level unless already there).
    void play(int n) {
        if (!std::filesystem::exists(fixture.assets() / "levels" / ("Level_" + std::to_string(n) + ".json")))
            fixture.writeLevel(n, winningLevel());
        harness->playLevel(n);
        harness->step();
    }
    // A tap on free ground away from the action: allowed to draw, so it releases the ball.
    void release() { harness->tap({-1.8f, 3.1f}); }
    // Waits for the target, releases, spends `used` of the budget and waits for the win dialog.
    void win(int used = 0) {
        harness->stepSeconds(2.1);
        release();
        ink().usedInk = used;
        ASSERT_TRUE(harness->stepUntil([&] { return winShown(); }, 600)) << "no win";
    }
    void lose() {
        harness->stepSeconds(2.1);
        release();
        ASSERT_TRUE(harness->stepUntil([&] { return failShown(); }, 600)) << "no loss";
    }
    // Presses and releases the active button bound to `handler` at its centre, as a finger would; false
    // when the screen shows none.
    bool press(const std::string& handler) {
        for (const platform::UINode& node : platform::listUIElements(harness->engine())) {
            if (node.handler != handler) continue;
            const platform::Vector2 centre{node.rect.x + node.rect.width * 0.5f,
                                           node.rect.y + node.rect.height * 0.5f};
            harness->engine().input().scriptMouseDown(0, centre);
            harness->step();
            harness->engine().input().scriptMouseUp(0, centre);
            harness->step();
            return true;
        }
        return false;
    }
    // Stores a solved result of `stars` for each level in [first, last].
    void solve(int first, int last, int stars) {
        const float fraction = stars == 3 ? 0.2f : stars == 2 ? 0.5f : 0.9f;
        for (int n = first; n <= last; ++n) data().finishLevel(n, fraction);
    }
    // Waits for the house network to fill the rewarded video.
    bool videoLoads() {
        return harness->stepUntil([] { return AdsManager::Instance()->GetRewardAvailable(); }, 600);
    }
    int usedFor(int stars) const { return stars == 3 ? 8 : stars == 2 ? 20 : 36; }

    LevelFixture fixture;
    std::unique_ptr<Harness> harness = std::make_unique<Harness>(HarnessDef{.assets = fixture.assets()});
};

}  // namespace play_screen_test
