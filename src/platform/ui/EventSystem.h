// The engine's pointer router: answers whether a pointer is over an interface element. One per engine,
// holding that engine's enabled elements, so nothing of it outlives the engine or leaks into the next.
// Engine layer: depends on platform/core, platform/input and ui/UIElement; knows nothing of the game.
#pragma once

#include <vector>

#include "platform/core/Subsystem.h"

namespace platform {

class UIElement;

class EventSystem : public Subsystem {
public:
    static constexpr int kMousePointer = -1;

    explicit EventSystem(Engine& engine);

    // -1: the mouse at its current position; 0..n: the touch with that finger id this frame (an ended touch
    // still counts in the frame it ends), false when that finger is not down. True when an active, enabled
    // raycast-target UIElement contains the point.
    bool isPointerOverGameObject(int pointerId = kMousePointer) const;

    // The enabled elements of active objects, in the order they were enabled, so pointer tests never scan
    // the scene.
    const std::vector<UIElement*>& enabledElements() const { return enabled_; }

private:
    friend class UIElement;
    void elementEnabled(UIElement& element);
    void elementDisabled(UIElement& element);

    Engine& engine_;
    std::vector<UIElement*> enabled_;
};

}  // namespace platform
