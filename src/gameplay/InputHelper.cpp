/*
 * Polls the engine's pointer state and turns it into callbacks. The mouse and touch paths each
 * drop out early over the interface, convert the screen point to the ground plane, and share the
 * down and up handlers, which stamp the times that decide a click. What carries over between
 * frames is the mouse's began flag, the last touch phase and the two timestamps.
 */
#include "gameplay/InputHelper.h"

#include <cassert>
#include <cmath>

#include "gameplay/StrokeInput.h"
#include "platform/core/Engine.h"
#include "platform/ui/EventSystem.h"

namespace {

constexpr std::int64_t kClickMilliseconds = 140;
constexpr int kPrimaryButton = 0;
constexpr int kMousePointer = -1;

}  // namespace

platform::Engine& InputHelper::engine() {
    platform::Engine* engine = platform::Engine::current();
    assert(engine && "pointer input polled without an engine");
    return *engine;
}

platform::Vector3 InputHelper::toWorld(platform::Vector2 screen) {
    return StrokeInput::toWorld(engine(), screen, StrokeInput::Plane::Ground);
}

void InputHelper::raise(const TouchOperation& event, platform::Vector3 position) {
    // An event without a handler is skipped, since calling an empty std::function throws.
    if (event) event(position);
}

std::int64_t InputHelper::getTimestamp() {
    const platform::Time& time = engine().time();
    return time.startUnixMilliseconds + static_cast<std::int64_t>(std::floor(time.time * 1000.0));
}

void InputHelper::onUserTouchDown(platform::Vector3 position) {
    touchDownTime = getTimestamp();
    raise(onTouchDown, position);
}

void InputHelper::onUserTouchUp(platform::Vector3 position) {
    touchUpTime = getTimestamp();
    raise(onTouchUp, position);
    // The click follows the up event, and the limit is inclusive: stamps 1000 and 1140 click, 1000
    // and 1141 do not.
    if (touchUpTime - touchDownTime <= kClickMilliseconds) raise(onClick, position);
}

void InputHelper::mouseInput() {
    platform::Engine& e = engine();
    if (e.eventSystem().isPointerOverGameObject(kMousePointer)) return;
    const platform::Input& input = e.input();
    const platform::Vector3 world = toWorld(input.mousePosition());
    // Tested before the press below sets the flag, so a fresh press raises down with no move in
    // the same frame.
    if (input.getMouseButton(kPrimaryButton) && fixMouseBegan) raise(onTouchMove, world);
    if (input.getMouseButtonDown(kPrimaryButton)) {
        onUserTouchDown(world);
        fixMouseBegan = true;
    }
    if (input.getMouseButtonUp(kPrimaryButton) && fixMouseBegan) {
        onUserTouchUp(world);
        fixMouseBegan = false;
    }
}

void InputHelper::touchInput() {
    platform::Engine& e = engine();
    const platform::Input& input = e.input();
    if (input.touchCount() == 0) return;
    const platform::Touch& touch = input.getTouch(0);
    if (e.eventSystem().isPointerOverGameObject(touch.fingerId)) return;
    const platform::Vector3 world = toWorld(touch.position);
    using platform::TouchPhase;
    switch (touch.phase) {
        case TouchPhase::Began:
            onUserTouchDown(world);
            break;
        case TouchPhase::Moved:
            raise(onTouchMove, world);
            break;
        case TouchPhase::Ended:
            // An Ended phase seen on consecutive polls raises up only once.
            if (preTouchPhase != TouchPhase::Ended) onUserTouchUp(world);
            break;
        case TouchPhase::Stationary:
            // A resting finger keeps raising move events, but not right after an Ended phase.
            if (preTouchPhase != TouchPhase::Ended) raise(onTouchMove, world);
            break;
        case TouchPhase::Canceled:
            break;
    }
    preTouchPhase = touch.phase;
}
