// Mouse and touch state for the current frame, fed by SDL events, scripted events or a replayed recording.
// Engine layer: depends on platform/core only; knows nothing of the game.
//
// Screen points are pixels with the origin at the bottom-left: an SDL pixel row r maps to y = height - 1 - r,
// so integer pixel positions map onto the same rows both ways.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Subsystem.h"
#include "platform/input/InputRecording.h"

union SDL_Event;

namespace platform {

class Engine;

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame; zero in the frame it began
    TouchPhase phase = TouchPhase::Began;
};

class Input : public Subsystem {
public:
    static constexpr int kButtonCount = 3;  // 0 primary, 1 secondary, 2 middle

    explicit Input(Engine& engine);

    // Feeding. Events are queued and take effect at the next beginFrame, in the order given. SDL's mouse
    // events synthesised from touches are kept: the first finger also counts as primary-button activity.
    void handleEvent(const SDL_Event& event);
    void scriptMouseDown(int button, Vector2 screen);
    void scriptMouseMove(Vector2 screen);
    void scriptMouseUp(int button, Vector2 screen);
    // Wheel steps (y up: away from the user), summed until the next beginFrame. Not recorded.
    void scriptMouseWheel(Vector2 steps);
    void scriptTouch(int fingerId, TouchPhase phase, Vector2 screen);
    // A key press by its SDL key name ("R", "Escape", "Return"), with "Ctrl+" before it while Ctrl is held
    // ("Ctrl+Z", "Ctrl+Shift+Z"); held keys and repeats are not reported.
    void scriptKey(std::string_view name);

    // Runs beginFrame in Phase::Input.
    void onInstalled(Engine& engine) override;
    // Called by the frame loop after the physics steps and before the components' update: applies the
    // queued and replayed events and makes them this frame's state.
    void beginFrame();

    // This frame's state. A press and release within one frame reports both down and up, and not held.
    bool getMouseButtonDown(int button) const;
    bool getMouseButton(int button) const;
    bool getMouseButtonUp(int button) const;
    Vector2 mousePosition() const { return mousePosition_; }
    // Wheel steps this frame; zero when the wheel did not turn.
    Vector2 mouseWheel() const { return wheel_; }

    // Touches in the order they began. A finger held still is Stationary; an ended or cancelled touch shows
    // for one frame, then disappears. A touch that begins and ends within one frame shows Began, and Ended
    // in the next frame, so no press goes unseen.
    // The keys pressed this frame, by SDL key name, in the order pressed.
    const std::vector<std::string>& keysPressed() const { return keys_; }

    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& getTouch(int index) const;

    // Collects the primary-button events and key presses applied from now on, stamped with the frame that
    // applied them; the other buttons' events count as moves.
    void startRecording();
    // Null unless recording.
    const InputRecording* recording() const { return recording_ ? &*recording_ : nullptr; }
    // Schedules the events on their frames (points scaled to this screen); events of frames already past
    // are applied at the next beginFrame. Replaces any earlier replay.
    void replay(const InputRecording& recording);

private:
    enum class Kind { MouseDown, MouseUp, MouseMove, Touch, Key };
    struct Pending {
        Kind kind = Kind::MouseMove;
        int button = 0;
        int fingerId = 0;
        TouchPhase phase = TouchPhase::Began;
        Vector2 position;
        std::string key{};
    };
    struct TouchState {
        Touch touch;
        Vector2 previous;
        bool transitioned = false;  // began or ended this frame
    };

    Vector2 toScreen(int sdlX, int sdlY) const;
    Vector2 fingerToScreen(float x, float y) const;
    int fingerIdFor(std::int64_t sdlFinger, bool allocate);
    void releaseFinger(std::int64_t sdlFinger);
    void queueReplayed();
    void applyMouse(const Pending& event);
    // False when the event must wait for the next frame (one begin or end per finger and frame).
    bool applyTouch(const Pending& event);
    TouchState* findTouch(int fingerId);
    void record(PointerEventType type, Vector2 position, std::string key = {});

    Engine& engine_;
    std::vector<Pending> queue_;

    bool held_[kButtonCount] = {};
    bool down_[kButtonCount] = {};
    bool up_[kButtonCount] = {};
    Vector2 mousePosition_;
    Vector2 wheel_;
    Vector2 pendingWheel_;
    std::vector<std::string> keys_;

    std::vector<TouchState> touches_;
    std::vector<std::pair<std::int64_t, int>> sdlFingers_;  // SDL finger id -> our small finger id

    std::optional<InputRecording> recording_;
    std::deque<PointerEvent> replay_;
};

}  // namespace platform
