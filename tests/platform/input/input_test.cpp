/*
 * Tests how raw input becomes the per-frame state that game code reads. Events enter either
 * through the script calls or as SDL events built by small helpers, wait until engine->frame(),
 * and are then read back through the query methods. Tables of scripted frames cover the button and
 * touch phases, including several events within one frame. The SDL tests cover the translation:
 * key names, the flip to a bottom-left origin, wheel sums, and the small ids given to fingers.
 * Nearly every check therefore follows a frame() call, and its result holds for that frame.
 */
#include "platform/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "support/BareEngine.h"
#include "support/CaseName.h"

using platform::Input;
using platform::TouchPhase;
using platform::Vector2;

namespace {

class InputTest : public testing::Test {
protected:
    Input& input() { return engine->input(); }

    // Built with the default screen size, which the SDL tests below rely on: their expected
    // positions are worked out for 1080 by 1920 pixels.
    testing_support::BareEngine engine;
};

// --- Buttons ----------------------------------------------------------------------------------

struct ButtonState {
    // down and up are true only in the frame where the change happened, while held tells how the
    // button stands at the end of that frame. A press and release in one frame thus gives down and
    // up without held.
    bool down, held, up;
    bool operator==(const ButtonState&) const = default;
};

// One row of the button table. The row must leave the button released at its end, because the same
// engine goes on to the next button.
struct ButtonCase {
    const char* name;
    std::vector<std::string> frames;  // per frame, the scripted actions on the button: 'D' press, 'U' release
    // Read with the same index as frames, so it needs an entry for each of them.
    std::vector<ButtonState> expected;
};

class ButtonSequence : public InputTest, public testing::WithParamInterface<ButtonCase> {};

// Runs the whole sequence once per button, so that a mix-up between button indices shows. The
// actions within one string are sent in order, which makes "UD" and "DU" different cases.
TEST_P(ButtonSequence, ReportsDownHeldUpPerFrame) {
    const ButtonCase& c = GetParam();
    for (int button = 0; button < Input::kButtonCount; ++button) {
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            for (char action : c.frames[f]) {
                if (action == 'D')
                    input().scriptMouseDown(button, {10, 20});
                else
                    input().scriptMouseUp(button, {10, 20});
            }
            engine->frame();
            const ButtonState got{input().getMouseButtonDown(button), input().getMouseButton(button),
                                  input().getMouseButtonUp(button)};
            EXPECT_EQ(got, c.expected[f]) << c.name << ", button " << button << ", frame " << f;
            // While one button is driven, the others must show neither a press nor a hold.
            for (int other = 0; other < Input::kButtonCount; ++other) {
                if (other == button) continue;
                EXPECT_FALSE(input().getMouseButton(other) || input().getMouseButtonDown(other));
            }
        }
        engine->frame();  // next button starts released
    }
}

// The edge cases are those where a change is hidden or doubled. "UD" on a held button ends held
// and reports both changes, so all three flags are true. A second press while held is no new
// press, and a release without a press reports nothing.
INSTANTIATE_TEST_SUITE_P(
    Input, ButtonSequence,
    testing::Values(
        ButtonCase{"press, hold, release",
                   {"D", "", "", "U", ""},
                   {{true, true, false},
                    {false, true, false},
                    {false, true, false},
                    {false, false, true},
                    {false, false, false}}},
        ButtonCase{
            "press and release in one frame", {"DU", ""}, {{true, false, true}, {false, false, false}}},
        ButtonCase{"release and press again in one frame",
                   {"D", "UD", "", "U"},
                   {{true, true, false}, {true, true, true}, {false, true, false}, {false, false, true}}},
        ButtonCase{"release without a press", {"U", ""}, {{false, false, false}, {false, false, false}}},
        ButtonCase{"second press while held",
                   {"D", "D", "U"},
                   {{true, true, false}, {false, true, false}, {false, false, true}}}),
    [](const testing::TestParamInfo<ButtonCase>& info) {
        return testing_support::caseName(info.param.name);
    });

TEST_F(InputTest, EventsTakeEffectOnlyAtTheNextFrame) {
    input().scriptMouseDown(0, {5, 6});
    // The press is queued but not yet visible, and the position is still the initial one.
    EXPECT_FALSE(input().getMouseButton(0));
    EXPECT_EQ(input().mousePosition(), Vector2(0, 0));
    engine->frame();
    EXPECT_TRUE(input().getMouseButtonDown(0));
    EXPECT_EQ(input().mousePosition(), Vector2(5, 6));
    input().scriptMouseMove({7, 8});
    input().scriptMouseMove({9, 10});
    // Both moves are applied in this frame and the later one decides the position.
    engine->frame();
    EXPECT_EQ(input().mousePosition(), Vector2(9, 10));
    EXPECT_TRUE(input().getMouseButton(0));
}

// --- SDL events -------------------------------------------------------------------------------

SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    // SDL_Event is a union whose members all begin with the type field, so setting it here also
    // sets it for e.button.
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards, not
// as pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(SDL_Keycode code, Uint16 mod, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

// Keys by SDL's names; with Ctrl (or the command key) held, as a chord the editor's undo and redo read.
TEST_F(InputTest, SdlKeysAreNamedWithTheirCtrlChord) {
    input().handleEvent(key(SDLK_z, KMOD_NONE));
    input().handleEvent(key(SDLK_z, KMOD_LSHIFT));
    input().handleEvent(key(SDLK_z, KMOD_LCTRL));
    input().handleEvent(key(SDLK_z, KMOD_RCTRL | KMOD_LSHIFT));
    input().handleEvent(key(SDLK_y, KMOD_LGUI));
    input().handleEvent(key(SDLK_y, KMOD_LCTRL, 1));  // a repeat: not a press
    engine->frame();
    // Shift shows in the name only together with Ctrl, so the second press is a plain "Z". Left
    // and right Ctrl and the command key all give the "Ctrl+" prefix. The repeat adds nothing, so
    // six events give five names, in the order they came.
    EXPECT_EQ(input().keysPressed(), (std::vector<std::string>{"Z", "Z", "Ctrl+Z", "Ctrl+Shift+Z", "Ctrl+Y"}));
}

TEST_F(InputTest, SdlMouseEventsFlipToBottomLeftOrigin) {
    input().handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 0));
    engine->frame();
    EXPECT_TRUE(input().getMouseButtonDown(1));
    // SDL counts y from the top, so the row becomes 1919 - y: row 0 turns into 1919, and row 1919
    // further down into 0. SDL's right button is read as button 1 and its left as button 0.
    EXPECT_EQ(input().mousePosition(), Vector2(10, 1919));

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 1079;
    motion.motion.y = 1919;
    input().handleEvent(motion);
    input().handleEvent(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1079, 1919));
    input().handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1079, 1919));
    input().handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1079, 1919));  // not read by the game
    engine->frame();
    EXPECT_TRUE(input().getMouseButtonUp(1));
    EXPECT_TRUE(input().getMouseButtonDown(0));
    EXPECT_EQ(input().mousePosition(), Vector2(1079, 0));
}

// Steps are summed until the frame takes them: -1 and -1, then 0.5 with its sign turned because
// the direction is flipped, make -2.5. The next frame starts again from zero.
TEST_F(InputTest, WheelStepsAddUpForOneFrame) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = -1.0f;
    input().handleEvent(wheel);
    input().handleEvent(wheel);
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // "natural" scrolling reports the opposite sign
    wheel.wheel.preciseY = 0.5f;
    input().handleEvent(wheel);
    EXPECT_EQ(input().mouseWheel(), Vector2(0, 0));
    engine->frame();
    EXPECT_EQ(input().mouseWheel(), Vector2(0, -2.5f));
    engine->frame();
    EXPECT_EQ(input().mouseWheel(), Vector2(0, 0));
}

TEST_F(InputTest, SdlFingersGetSmallIdsAndPixelPositions) {
    input().handleEvent(finger(SDL_FINGERDOWN, 7001, 0.5f, 0.25f));
    input().handleEvent(finger(SDL_FINGERDOWN, 9002, 1.0f, 1.0f));
    engine->frame();
    ASSERT_EQ(input().touchCount(), 2);
    EXPECT_EQ(input().getTouch(0).fingerId, 0);
    // 0.5 * 1080 = 540 across, and 0.25 * 1920 = 480 rows from the top, which the flip turns into
    // 1919 - 480 = 1439.
    EXPECT_EQ(input().getTouch(0).position, Vector2(540, 1919 - 480));
    EXPECT_EQ(input().getTouch(1).fingerId, 1);
    EXPECT_EQ(input().getTouch(1).position, Vector2(1079, 0));  // clamped onto the last pixel

    input().handleEvent(finger(SDL_FINGERUP, 7001, 0.5f, 0.25f));
    input().handleEvent(finger(SDL_FINGERMOTION, 4444, 0.1f, 0.1f));  // never went down: ignored
    engine->frame();
    // A lifted finger stays in the list for this one frame so that its end can be seen; its id is
    // free once it has gone.
    EXPECT_EQ(input().getTouch(0).phase, TouchPhase::Ended);
    engine->frame();
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().getTouch(0).fingerId, 1);

    input().handleEvent(finger(SDL_FINGERDOWN, 5005, 0.0f, 0.0f));  // reuses the freed id
    engine->frame();
    ASSERT_EQ(input().touchCount(), 2);
    // The list follows the order of arrival, not the ids: the new finger gets the freed id 0 but
    // comes after finger 1.
    EXPECT_EQ(input().getTouch(1).fingerId, 0);
    EXPECT_EQ(input().getTouch(1).phase, TouchPhase::Began);
}

// --- Touches ----------------------------------------------------------------------------------

TEST_F(InputTest, TouchPhasesFollowTheFinger) {
    // The steps describe one finger over successive frames, so each expected delta depends on the
    // position left by the step before. From {100, 100} to {110, 95} it is {10, -5}.
    struct Step {
        TouchPhase scripted;  // Began/Moved/Ended, or Stationary for "no event this frame"
        Vector2 at;
        TouchPhase expected;
        Vector2 delta;
    };
    const std::vector<Step> steps = {
        {TouchPhase::Began, {100, 100}, TouchPhase::Began, {0, 0}},
        {TouchPhase::Stationary, {}, TouchPhase::Stationary, {0, 0}},
        {TouchPhase::Moved, {110, 95}, TouchPhase::Moved, {10, -5}},
        {TouchPhase::Moved, {110, 95}, TouchPhase::Stationary, {0, 0}},  // a move to where it is
        {TouchPhase::Stationary, {}, TouchPhase::Stationary, {0, 0}},
        {TouchPhase::Ended, {120, 95}, TouchPhase::Ended, {10, 0}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].scripted != TouchPhase::Stationary)
            input().scriptTouch(3, steps[i].scripted, steps[i].at);
        engine->frame();
        ASSERT_EQ(input().touchCount(), 1) << "step " << i;
        const platform::Touch& t = input().getTouch(0);
        EXPECT_EQ(t.fingerId, 3);
        EXPECT_EQ(t.phase, steps[i].expected) << "step " << i;
        EXPECT_EQ(t.deltaPosition, steps[i].delta) << "step " << i;
    }
    // The release carried a position of its own, {120, 95}, and that counts as the last movement.
    // One frame later the touch is gone.
    EXPECT_EQ(input().getTouch(0).position, Vector2(120, 95));
    engine->frame();
    EXPECT_EQ(input().touchCount(), 0);
}

// One frame can show only one phase per finger, so the end is held back to the next. The first
// frame shows Began with the move already applied, at {12, 10} and with no delta; the second shows
// Ended at {14, 10}. Finger 1 is not delayed by this and moves up to index 0 once finger 0 has
// left.
TEST_F(InputTest, TouchBeganAndEndedInOneFrameShowsBothPhases) {
    input().scriptTouch(0, TouchPhase::Began, {10, 10});
    input().scriptTouch(0, TouchPhase::Moved, {12, 10});
    input().scriptTouch(0, TouchPhase::Ended, {14, 10});
    input().scriptTouch(1, TouchPhase::Began, {50, 50});
    engine->frame();
    ASSERT_EQ(input().touchCount(), 2);
    EXPECT_EQ(input().getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input().getTouch(0).position, Vector2(12, 10));
    EXPECT_EQ(input().getTouch(0).deltaPosition, Vector2(0, 0));
    engine->frame();
    ASSERT_EQ(input().touchCount(), 2);
    EXPECT_EQ(input().getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input().getTouch(0).position, Vector2(14, 10));
    EXPECT_EQ(input().getTouch(1).phase, TouchPhase::Stationary);
    engine->frame();
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().getTouch(0).fingerId, 1);
}

// A canceled touch follows the same path as an ended one: visible for one frame under its own
// phase, then removed.
TEST_F(InputTest, CanceledTouchShowsOnceThenDisappears) {
    input().scriptTouch(2, TouchPhase::Began, {1, 1});
    engine->frame();
    input().scriptTouch(2, TouchPhase::Canceled, {1, 1});
    engine->frame();
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().getTouch(0).phase, TouchPhase::Canceled);
    engine->frame();
    EXPECT_EQ(input().touchCount(), 0);
}

}  // namespace
