/*
 * Keeps a folded or unfolded flag and plays the matching animation on each click. Unfolding hides
 * the neighbouring buttons directly, while folding leaves them hidden until CloseBtnEnd calls
 * ShowBtn.
 */
#include "start/StartPageSetting.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "start/UICanvasManager.h"

namespace StartScene {

void StartPageSetting::OnSettingBtnClick() {
    playButtonSound();
    if (isUnfold) {
        if (btnAnimator) btnAnimator->play(CLOSE_STATE);
        // The flag changes at the click, not at the animation's end, so the next click already
        // takes the other branch.
        isUnfold = false;
        return;
    }
    DisableBtn();
    if (btnAnimator) btnAnimator->play(OPEN_STATE);
    isUnfold = true;
}

void StartPageSetting::DisableBtn() {
    for (platform::GameObject* button : {rankBtn, shareBtn, voteBtn})
        if (button) button->setActive(false);
}

void StartPageSetting::ShowBtn() {
    for (platform::GameObject* button : {rankBtn, shareBtn, voteBtn})
        if (button) button->setActive(true);
}

void AnimationEndEvent::CloseBtnEnd() {
    // The event arrives on a child object, so the settings component is looked up on its parent.
    platform::GameObject* group = gameObject().parent();
    if (StartPageSetting* setting = group ? group->getComponent<StartPageSetting>() : nullptr)
        setting->ShowBtn();
}

}  // namespace StartScene
