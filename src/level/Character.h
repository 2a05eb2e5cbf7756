// The ball the player frees: a body held still until the first release, tagged "Character".
#pragma once

#include "platform/core/Component.h"

namespace platform {
class Rigidbody2D;
}

class Character : public platform::Component {
public:
    platform::Rigidbody2D* rigidbody2D = nullptr;

protected:
    void awake() override;
};
