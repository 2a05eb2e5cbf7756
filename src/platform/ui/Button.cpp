/*
 * Turns pointer hooks into two flags, hovered and pressed, from which showLook picks one tint for
 * the graphic on the same object. Pointer clicks and clicks from code meet in click, which tests
 * that the button may act before it calls the listeners.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"

namespace platform {

Button::Button(const ButtonDef& def) : def_(def) {}

void Button::setInteractable(bool interactable) {
    def_.interactable = interactable;
    // Otherwise the pressed tint could return when the button is made interactable again.
    if (!interactable) pressed_ = false;
    showLook();
}

int Button::addListener(Listener listener) { return listeners_.add(std::move(listener)); }

void Button::removeListener(int id) { listeners_.remove(id); }

void Button::click() {
    if (!def_.interactable || !isActiveAndEnabled()) return;
    listeners_.call(lifeToken());
}

void Button::onPointerEnter(const UIPointerEvent&) {
    hovered_ = true;
    showLook();
}

void Button::onPointerExit(const UIPointerEvent&) {
    hovered_ = false;
    showLook();
}

void Button::onPointerDown(const UIPointerEvent&) {
    if (!def_.interactable) return;
    pressed_ = true;
    showLook();
}

void Button::onPointerUp(const UIPointerEvent&) {
    pressed_ = false;
    showLook();
}

void Button::onPointerClick(const UIPointerEvent&) { click(); }

// Drops a stale hover or press; the tint itself is refreshed by onEnable.
void Button::onDisable() {
    pressed_ = false;
    hovered_ = false;
}

Graphic* Button::target() const { return gameObject().getComponent<Graphic>(); }

void Button::showLook() {
    Graphic* graphic = target();
    if (!graphic) return;
    // Disabled outranks the pointer. A held press that slid off the button shows the normal tint
    // until the pointer comes back.
    if (!def_.interactable)
        graphic->setStateTint(def_.disabled);
    else if (hovered_)
        graphic->setStateTint(pressed_ ? def_.pressed : def_.highlighted);
    else
        graphic->setStateTint(def_.normal);
}

}  // namespace platform
