// The scene's pointer router: answers whether a pointer is over an interface element.
// Engine layer: depends on platform/core, platform/input and ui/UIElement; knows nothing of the game.
#pragma once

#include "platform/core/Component.h"

namespace platform {

class EventSystem : public Component {
public:
    static constexpr int kMousePointer = -1;

    // -1: the mouse at its current position; 0..n: the touch with that finger id this frame (an ended touch
    // still counts in the frame it ends), false when that finger is not down. True when an active, enabled
    // raycast-target UIElement contains the point.
    bool isPointerOverGameObject(int pointerId = kMousePointer) const;

    // The enabled event system of the scene, if any.
    static EventSystem* current() { return current_; }

protected:
    void onEnable() override { current_ = this; }
    void onDisable() override {
        if (current_ == this) current_ = nullptr;
    }

private:
    static inline EventSystem* current_ = nullptr;
};

}  // namespace platform
