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
    // Milliseconds since 1970 UTC on the engine's clock (its start plus game time, fraction truncated): the
    // click window is measured in game time, so a headless run or a replay clicks the same however fast it runs.
    static std::int64_t getTimestamp();

private:
    static platform::Engine& engine();
    static platform::Vector3 toWorld(platform::Vector2 screen);
    static void raise(const TouchOperation& event, platform::Vector3 position);
};
