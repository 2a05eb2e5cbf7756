/*
 * Turns the end-of-clip message into the next hint step: advances the shared index, then starts
 * the routine the continuation returns for it.
 */
#include "level/PenController.h"

#include "level/TutorialSetting.h"
#include "progress/Log.h"

void PenController::onMessage(std::string_view name) {
    if (name == kMoveToEndMessage) OnMoveToEnd();
}

void PenController::OnMoveToEnd() {
    Log::i("moveto finish from pen!");
    ++TutorialSetting::currentAniIndex;
    if (!moveToEnd) return;
    if (auto routine = moveToEnd(TutorialSetting::currentAniIndex)) startRoutine(std::move(routine));
}
