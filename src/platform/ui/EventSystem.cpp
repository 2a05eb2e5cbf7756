#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/UIElement.h"

namespace platform {
namespace {

std::optional<Vector2> pointerPosition(Input& input, int pointerId) {
    if (pointerId == EventSystem::kMousePointer) return input.mousePosition();
    for (int i = 0; i < input.touchCount(); ++i)
        if (input.getTouch(i).fingerId == pointerId) return input.getTouch(i).position;
    return std::nullopt;
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {}

bool EventSystem::isPointerOverGameObject(int pointerId) const {
    const auto point = pointerPosition(engine_.input(), pointerId);
    if (!point) return false;
    for (const UIElement* element : enabled_)
        if (element->catches(*point)) return true;
    return false;
}

void EventSystem::elementEnabled(UIElement& element) { enabled_.push_back(&element); }

void EventSystem::elementDisabled(UIElement& element) { std::erase(enabled_, &element); }

}  // namespace platform
