// The pointer poller in the real play scene: mouse and touch paths, the 140 ms click, the interface
// guard and the world conversion. A poller of the test's own is polled after each frame, as an owner does.
#include <gtest/gtest.h>

#include <string>

#include "gameplay/InputHelper.h"
#include "platform/input/Input.h"
#include "platform/ui/UIElement.h"
#include "support/Harness.h"

namespace {

using platform::TouchPhase;
using platform::Vector2;
using platform::Vector3;

// Drives the poller with scripted mouse and touch input and checks the exact sequence of callbacks
// it raises. Each callback appends one letter to a shared string, d for down, m for move, u for up
// and c for click, so a whole gesture is compared at once, and the position of the latest event is
// kept beside it. Input has to be scripted before frame(), which steps the engine once and then
// polls. Stepping the harness directly advances engine time without a poll, so held frames can
// pass without adding moves.
class PointerPolling : public testing::Test {
protected:
    PointerPolling() {
        harness.playLevel(1);
        harness.step();
        helper.onTouchDown = [this](Vector3 p) { note('d', p); };
        helper.onTouchMove = [this](Vector3 p) { note('m', p); };
        helper.onTouchUp = [this](Vector3 p) { note('u', p); };
        helper.onClick = [this](Vector3 p) { note('c', p); };
    }

    void note(char event, Vector3 p) {
        events += event;
        last = p;
    }
    // One frame, then the owner's poll: mouse first, touch second.
    void frame() {
        harness.step();
        helper.mouseInput();
        helper.touchInput();
    }
    platform::Input& input() { return harness.engine().input(); }
    Vector2 screen(Vector2 world) { return harness.toScreen(world); }

    // Declared before the poller, so the engine exists when the poller is built and outlives it:
    // members are destroyed in reverse order.
    testing_support::Harness harness;
    InputHelper helper;
    std::string events;
    Vector3 last;
};

// The window is measured in engine time: each headless frame is 1/60 s.
struct ClickCase {
    int heldFrames;
    const char* events;
};

class ClickWindow : public PointerPolling, public testing::WithParamInterface<ClickCase> {};

// The down is polled in the first frame and the up heldFrames later, so the press lasts heldFrames
// / 60 s: 8 frames are 133 ms and still click, 9 are 150 ms and do not.
TEST_P(ClickWindow, AShortPressAlsoClicks) {
    harness.pressAt({0.5f, 0.5f});
    frame();
    // Stepped without polling, or the held mouse would add an m for each of these frames.
    harness.step(GetParam().heldFrames - 1);
    harness.releaseAt({0.5f, 0.5f});
    frame();
    EXPECT_EQ(events, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClickWindow,
                         testing::Values(ClickCase{1, "duc"}, ClickCase{6, "duc"}, ClickCase{8, "duc"},
                                         ClickCase{9, "du"}, ClickCase{60, "du"}),
                         [](const testing::TestParamInfo<ClickCase>& info) {
                             return "Held" + std::to_string(info.param.heldFrames) + "Frames";
                         });

TEST_F(PointerPolling, AHeldMouseMovesEveryPollButNotInItsDownFrame) {
    harness.pressAt({0.5f, 0.5f});
    frame();
    EXPECT_EQ(events, "d");
    frame();
    frame();
    // The third move is polled after the pointer travels, so the position kept must be the new
    // one.
    harness.moveTo({1.0f, 0.5f});
    frame();
    EXPECT_EQ(events, "dmmm");
    EXPECT_NEAR(last.x, 1.0f, 1e-4f);
}

TEST_F(PointerPolling, AFingerHeldStillMovesEveryPoll) {
    const Vector2 at = screen({0.5f, 0.5f});
    input().scriptTouch(0, TouchPhase::Began, at);
    frame();
    frame();
    frame();
    frame();
    EXPECT_EQ(events, "dmmm") << "stationary phases raise moves";
    harness.step(30);  // half a second: too long for a click
    input().scriptTouch(0, TouchPhase::Ended, at);
    frame();
    frame();
    EXPECT_EQ(events, "dmmmu") << "one up, then the touch is gone";
}

TEST_F(PointerPolling, ACancelledTouchRaisesNothing) {
    const Vector2 at = screen({0.5f, 0.5f});
    input().scriptTouch(0, TouchPhase::Began, at);
    frame();
    input().scriptTouch(0, TouchPhase::Canceled, at);
    frame();
    // One more poll shows that nothing arrives late.
    frame();
    EXPECT_EQ(events, "d");
}

TEST_F(PointerPolling, APressThatStartsOnTheInterfaceRaisesNoDownAndNoMouseUp) {
    auto& button = harness.engine().createObject("Button").addComponent<platform::UIElement>();
    const Vector2 on = screen({0.0f, 3.0f});
    button.setScreenRect({on.x - 80.0f, on.y - 80.0f, 160.0f, 160.0f});
    harness.pressAt({0.0f, 3.0f});
    frame();
    // Leaving the button does not revive the press: this move stays silent, and so does the
    // release.
    harness.moveTo({0.0f, 0.0f});
    frame();
    harness.releaseAt({0.0f, 0.0f});
    frame();
    EXPECT_EQ(events, "");
}

TEST_F(PointerPolling, TheTouchPathJudgesEachPollOnItsOwn) {
    auto& button = harness.engine().createObject("Button").addComponent<platform::UIElement>();
    const Vector2 on = screen({0.0f, 3.0f});
    button.setScreenRect({on.x - 80.0f, on.y - 80.0f, 160.0f, 160.0f});
    input().scriptTouch(0, TouchPhase::Began, on);
    frame();
    input().scriptTouch(0, TouchPhase::Moved, screen({0.0f, 0.0f}));
    frame();
    input().scriptTouch(0, TouchPhase::Ended, screen({0.0f, 0.0f}));
    frame();
    EXPECT_EQ(events, "mu") << "off the button, move and up arrive without a down";
}

TEST_F(PointerPolling, TheScreenCentreIsTheWorldPointStraightAheadOnTheGamePlane) {
    // Given in pixels instead of through toScreen, so the conversion is checked against a point
    // the harness did not compute.
    harness.engine().input().scriptMouseDown(0, {540.0f, 960.0f});
    frame();
    ASSERT_EQ(events, "d");
    EXPECT_NEAR(last.x, 0.0f, 1e-5f);
    EXPECT_NEAR(last.y, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(last.z, 0.0f);
}

}  // namespace
