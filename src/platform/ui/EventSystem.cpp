#include "platform/ui/EventSystem.h"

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

bool EventSystem::isPointerOverGameObject(int pointerId) const {
    const auto point = pointerPosition(engine().input(), pointerId);
    if (!point) return false;
    for (const UIElement* element : UIElement::enabledElements())
        if (element->catches(*point)) return true;
    return false;
}

}  // namespace platform
