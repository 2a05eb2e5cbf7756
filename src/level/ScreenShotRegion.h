// A trigger the controller moves onto the target; the character entering it asks for a screenshot.
#pragma once

#include "platform/core/Component.h"

class ScreenShotRegion : public platform::Component {
protected:
    void onTriggerEnter2D(platform::Collider2D& other) override;
};
