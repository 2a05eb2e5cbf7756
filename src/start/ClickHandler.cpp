/*
 * Connects a handler to the button on its own object and forwards clicks to the derived class.
 */
#include "start/ClickHandler.h"

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"

namespace StartScene {

void ClickHandler::awake() {
    platform::Button* button = gameObject().getComponent<platform::Button>();
    if (!button) return;
    // The listener holds a handle rather than a bare pointer, so a click after the handler's
    // destruction does nothing.
    platform::Handle<ClickHandler> self = this;
    button->addListener([self] {
        if (self) self->onClick(self->gameObject());
    });
}

}  // namespace StartScene
