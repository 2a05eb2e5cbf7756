/*
 * Keeps an element's rect with the space it is given in, and answers pointer tests in screen
 * pixels. A canvas rect is converted at every query, so it follows the screen size without being
 * set again. Enabling registers the element with the event system and with an active RectTransform
 * on its object; from then on layout places it through setScreenRect(), which replaces a rect set
 * by hand.
 */
#include "platform/ui/UIElement.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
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

void UIElement::onEnable() {
    engine().eventSystem().elementEnabled(*this);
    if (RectTransform* rect = gameObject().getComponent<RectTransform>(); rect && rect->isActiveAndEnabled())
        rect->attach(*this);
}

void UIElement::onDisable() {
    engine().eventSystem().elementDisabled(*this);
    // Unlike onEnable(), this does not ask whether the rect is active, so the element is detached
    // even from a disabled one.
    if (RectTransform* rect = gameObject().getComponent<RectTransform>()) rect->detach(*this);
}

bool UIElement::catches(Vector2 screen) const {
    if (!raycastTarget_ || !isActiveAndEnabled()) return false;
    // A rect clipped away entirely keeps no edge that could catch a point on its viewport's border.
    const Rect r = screenRect();
    return r.width > 0.0f && r.height > 0.0f && r.contains(screen);
}

}  // namespace platform
