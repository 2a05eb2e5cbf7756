// The rating prompt's stars through the real event system: a mouse previews while it hovers and chooses
// on a click, so a cursor resting where the prompt opens rates nothing; a finger chooses as it comes over
// a star.
#include <string>

#include "PlayScreenFixture.h"
#include "platform/ui/Button.h"
#include "ui/RatingPanelManager.h"
#include "ui/RatingPlugins.h"
#include "ui/StarChanging.h"

namespace play_screen_test {
namespace {

// Drives the stars with raw mouse and touch events and judges the result by two signs: how many
// stars are lit, and whether the confirm button can be pressed.
class RatingStars : public PlayScreen {
protected:
    void openPrompt() {
        play(4);
        RatingPlugins::Instance()->ShowRating();
        harness->step(2);
    }
    platform::Vector2 starCentre(int n) {
        // Matching the end of the path ties the node to the prompt's own star row. If none is
        // listed, the test is marked failed and goes on with a default point.
        for (const platform::UINode& node : platform::listUIElements(harness->engine()))
            if (node.path.ends_with("/Stars/Star" + std::to_string(n)))
                return {node.rect.x + node.rect.width * 0.5f, node.rect.y + node.rect.height * 0.5f};
        ADD_FAILURE() << "no star " << n;
        return {};
    }
    StarChanging& stars() {
        return *RatingPlugins::Instance()->ratingCanvas->getComponentInChildren<StarChanging>(true);
    }
    // Counts the star objects that are active, which covers a hover preview as well as a real
    // choice; canConfirm tells the two apart.
    int lit() {
        int count = 0;
        for (const platform::GameObject* star : stars().Stars) count += star->activeSelf() ? 1 : 0;
        return count;
    }
    bool canConfirm() { return stars().OKBtn->interactable(); }
    void mouseTo(platform::Vector2 at) {
        harness->engine().input().scriptMouseMove(at);
        harness->step();
    }
    void click(platform::Vector2 at) {
        harness->engine().input().scriptMouseDown(0, at);
        harness->step();
        harness->engine().input().scriptMouseUp(0, at);
        harness->step();
    }
};

TEST_F(RatingStars, AMouseHoverPreviewsAndOnlyAClickChooses) {
    openPrompt();
    mouseTo(starCentre(4));
    EXPECT_EQ(lit(), 4) << "the hover shows what a click would give";
    EXPECT_FALSE(canConfirm()) << "hovering chose a grade";
    mouseTo({10.0f, 10.0f});
    EXPECT_EQ(lit(), 0) << "leaving keeps no grade";
    click(starCentre(3));
    EXPECT_EQ(lit(), 3);
    EXPECT_TRUE(canConfirm());
    EXPECT_EQ(RatingPanelManager::Instance()->grade, 3);
    // Hovering over five with three already chosen lights five, but the grade stays 3 and leaving
    // brings three back.
    mouseTo(starCentre(5));
    EXPECT_EQ(lit(), 5);
    mouseTo({10.0f, 10.0f});
    EXPECT_EQ(lit(), 3) << "back to the chosen three";
    EXPECT_EQ(RatingPanelManager::Instance()->grade, 3);
}

TEST_F(RatingStars, ACursorRestingWhereThePromptOpensRatesNothing) {
    play(4);
    RatingPlugins::Instance()->ShowRating();
    harness->step();
    // The first opening serves only to learn where star five lies, since its position comes from
    // the elements listed while the prompt is up. It is then closed, so the cursor can be in place
    // before the real opening.
    const platform::Vector2 five = starCentre(5);
    RatingPlugins::Instance()->DisableRating();
    harness->step();
    mouseTo(five);  // a stroke ended here
    RatingPlugins::Instance()->ShowRating();
    harness->step(3);
    EXPECT_FALSE(canConfirm());
    // A nudge of one pixel is a genuine move event over the star, and it still must not count as a
    // choice.
    harness->engine().input().scriptMouseMove(five + platform::Vector2{1.0f, 0.0f});
    harness->step(2);
    EXPECT_FALSE(canConfirm()) << "a resting or nudged cursor chose five stars";
}

TEST_F(RatingStars, AFingerChoosesAsItComesOverAStar) {
    openPrompt();
    harness->engine().input().scriptTouch(0, platform::TouchPhase::Began, starCentre(2));
    harness->step();
    // Checked before the finger lifts: the touch itself chooses, with no release needed. Sliding
    // on to star four then replaces the 2 with 4.
    EXPECT_EQ(lit(), 2);
    EXPECT_TRUE(canConfirm());
    harness->engine().input().scriptTouch(0, platform::TouchPhase::Moved, starCentre(4));
    harness->step();
    harness->engine().input().scriptTouch(0, platform::TouchPhase::Ended, starCentre(4));
    harness->step();
    EXPECT_EQ(lit(), 4);
    EXPECT_EQ(RatingPanelManager::Instance()->grade, 4);
}

}  // namespace
}  // namespace play_screen_test
