/*
 * Shows a notice when the lock is clicked and hides it at the next mouse press once a short delay
 * has passed. The flag isActiving links the two: the delayed callback sets it, and update acts
 * only while it is set.
 */
#include "start/LockImgHandler.h"

#include "gameplay/RoutineHelper.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/input/Input.h"

namespace StartScene {

// Each enabling starts with the notice hidden and disarmed, even if it was up when the object was
// disabled.
void LockImgHandler::onEnable() {
    isActiving = false;
    lockNotice = gameObject().child(1);
    if (lockNotice) lockNotice->setActive(false);
}

void LockImgHandler::onClick(platform::GameObject&) {
    if (lockNotice) lockNotice->setActive(true);
    platform::Handle<LockImgHandler> self = this;
    // Until the delay ends, presses leave the notice up. The handle makes the callback do nothing
    // if the component has been destroyed by then.
    startRoutine(RoutineHelper::StartRoutineDelay(kArmDelay, Delegates::CommonCallBack([self] {
                                                      if (self) self->isActiving = true;
                                                  })));
}

void LockImgHandler::update() {
    if (!engine().input().getMouseButtonDown(0) || !isActiving) return;
    if (lockNotice) lockNotice->setActive(false);
    // Disarms, so later presses are ignored until another click on the lock.
    isActiving = false;
}

}  // namespace StartScene
