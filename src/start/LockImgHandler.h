// The lock on a closed chapter: a click shows the locked notice, and the next press anywhere closes it,
// once 0.1 s have passed, so the press that opened it does not close it at once.
#pragma once

#include "start/ClickHandler.h"

namespace StartScene {

class LockImgHandler : public ClickHandler {
public:
    static constexpr float kArmDelay = 0.1f;

    void onClick(platform::GameObject& pressed) override;
    bool armed() const { return isActiving; }

protected:
    void onEnable() override;
    void update() override;

private:
    bool isActiving = false;
    platform::GameObject* lockNotice = nullptr;  // child 1 of the lock
};

}  // namespace StartScene
