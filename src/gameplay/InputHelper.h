// A pointer poller for one owner: turns this frame's mouse and touch state into down, move, up and
// click events with world positions. Pointer activity over the interface raises nothing.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace platform {
class Engine;
}

class InputHelper {
public:
    using TouchOperation = std::function<void(platform::Vector3)>;

    TouchOperation onTouchDown;
    TouchOperation onTouchMove;
    TouchOperation onTouchUp;
    TouchOperation onClick;
    std::int64_t touchDownTime = 0;
    std::int64_t touchUpTime = 0;
    bool fixMouseBegan = false;
    platform::TouchPhase preTouchPhase = platform::TouchPhase::Began;

    // The owner calls both once per frame, mouse first.
    void mouseInput();
    void touchInput();

    void onUserTouchDown(platform::Vector3 position);
    void onUserTouchUp(platform::Vector3 position);
    static std::int64_t getTimestamp();
    // Replaceable so tests can control the 140 ms click window.
    static std::function<std::int64_t()> clock;

private:
    static platform::Engine& engine();
    static platform::Vector3 toWorld(platform::Vector2 screen);
    static void raise(const TouchOperation& event, platform::Vector3 position);
};
