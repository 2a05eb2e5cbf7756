#include "platform/ui/Button.h"

#include <cassert>

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"

namespace platform {

Button::Button(const ButtonDef& def) : def_(def) {}

void Button::setInteractable(bool interactable) {
    def_.interactable = interactable;
    if (!interactable) pressed_ = false;
    showLook();
}

int Button::addListener(Listener listener) {
    assert(listener && "a click listener must be callable");
    listeners_.push_back({nextId_, std::move(listener)});
    return nextId_++;
}

void Button::removeListener(int id) {
    std::erase_if(listeners_, [id](const Slot& s) { return s.id == id; });
}

void Button::click() {
    if (!def_.interactable || !isActiveAndEnabled()) return;
    // A copy: listeners may change the list or destroy this button.
    const std::vector<Slot> listeners = listeners_;
    const auto alive = lifeToken();
    for (const Slot& slot : listeners) {
        if (alive.expired() || destroyed()) return;
        slot.listener();
    }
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

void Button::onDisable() { pressed_ = false; }

Graphic* Button::target() const { return gameObject().getComponent<Graphic>(); }

void Button::showLook() {
    Graphic* graphic = target();
    if (!graphic) return;
    graphic->setStateTint(!def_.interactable ? def_.disabled : pressed_ ? def_.pressed : def_.normal);
}

}  // namespace platform
