// Base of the start scene's click handlers: they listen to the button on their own object, so a click is
// what a press and release over that button make. Depends on the UI toolkit.
#pragma once

#include "platform/core/Component.h"

namespace StartScene {

class ClickHandler : public platform::Component {
public:
    // What the click does; `pressed` is the object that received the press.
    virtual void onClick(platform::GameObject& pressed) = 0;

protected:
    void awake() override;
};

}  // namespace StartScene
