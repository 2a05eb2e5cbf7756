#include "platform/ui/UIElement.h"

#include "platform/core/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ReferenceCanvas.h"

namespace platform {

void UIElement::setScreenRect(const Rect& rect) {
    rect_ = rect;
    space_ = Space::Screen;
}

void UIElement::setCanvasRect(const Rect& rect) {
    rect_ = rect;
    space_ = Space::Canvas;
}

Rect UIElement::screenRect() const {
    if (space_ == Space::Screen) return rect_;
    return canvas::toScreen(rect_, engine().screenWidth(), engine().screenHeight());
}

void UIElement::onEnable() { engine().eventSystem().elementEnabled(*this); }

void UIElement::onDisable() { engine().eventSystem().elementDisabled(*this); }

bool UIElement::catches(Vector2 screen) const {
    return raycastTarget_ && isActiveAndEnabled() && screenRect().contains(screen);
}

}  // namespace platform
