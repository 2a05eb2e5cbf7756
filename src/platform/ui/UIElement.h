// A rectangular interface element that can catch the pointer, placed in screen pixels or on the canvas.
// Engine layer: depends on platform/core and the engine's ui/EventSystem only; knows nothing of the game.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace platform {

class UIElement : public Component {
public:
    enum class Space { Screen, Canvas };

    // Pixels on the screen, origin bottom-left.
    void setScreenRect(const Rect& rect);
    // Units of the 1080 x 1920 reference canvas; follows the screen size (see ReferenceCanvas).
    void setCanvasRect(const Rect& rect);
    Space space() const { return space_; }
    // The rect in screen pixels for the engine's current screen size.
    Rect screenRect() const;

    // Only raycast targets catch the pointer (a decoration does not block the playing field).
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool target) { raycastTarget_ = target; }

    // Active and enabled, a raycast target, and its rect not empty and containing `screen`.
    bool catches(Vector2 screen) const;

protected:
    // Enabled elements are known to the engine's event system (its enabledElements()) and to the
    // RectTransform of their object, which places them.
    void onEnable() override;
    void onDisable() override;

private:
    Rect rect_;
    Space space_ = Space::Screen;
    bool raycastTarget_ = true;
};

}  // namespace platform
