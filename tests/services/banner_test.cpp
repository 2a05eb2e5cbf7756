// The house banner points the player onward: at the first chapter with a level still to solve, looked up
// again at each scene, so a chapter finished in play moves it on.
#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "progress/GameDataManager.h"
#include "services/HouseAdScreens.h"
#include "support/Harness.h"

namespace {

using testing_support::Harness;

void solve(int first, int last) {
    for (int level = first; level <= last; ++level) GameDataManager::instance().finishLevel(level, 0.2f);
}

TEST(HouseBanner, PointsAtTheFirstChapterNotYetFinished) {
    Harness harness;
    solve(1, 10);
    solve(11, 19);  // chapter 2 still lacks its last level
    harness.playLevel(12);
    HouseAdScreens* screens = nullptr;
    ASSERT_TRUE(harness.stepUntil(
        [&] {
            screens = harness.engine().findObjectOfType<HouseAdScreens>(true);
            return screens && screens->bannerShown();
        },
        600));
    EXPECT_EQ(screens->banner.title->text(), "Chapter 2 is waiting");
    solve(20, 20);
    harness.reload();
    harness.step();
    EXPECT_EQ(screens->banner.title->text(), "Chapter 3 is waiting") << "the next scene looks again";
}

}  // namespace
