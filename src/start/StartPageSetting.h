// The start page's settings group: a click unfolds it (hiding the three buttons beside it at once) or folds
// it; the three come back only when the fold has finished, told by AnimationEndEvent.
// Depends on the UI toolkit's animator.
#pragma once

#include "platform/core/Component.h"

namespace platform {
class Animator;
}

namespace StartScene {

class StartPageSetting : public platform::Component {
public:
    static constexpr const char* OPEN_STATE = "Ai_SettingBtn_Open";
    static constexpr const char* CLOSE_STATE = "Ai_SettingBtn_Close";

    platform::Animator* btnAnimator = nullptr;
    platform::GameObject* rankBtn = nullptr;
    platform::GameObject* shareBtn = nullptr;
    platform::GameObject* voteBtn = nullptr;

    void OnSettingBtnClick();
    void DisableBtn();
    void ShowBtn();
    bool unfolded() const { return isUnfold; }

protected:
    void start() override { isUnfold = false; }

private:
    bool isUnfold = false;
};

// On a child of the settings group: the fold animation's end event lands here.
class AnimationEndEvent : public platform::Component {
public:
    void CloseBtnEnd();
};

}  // namespace StartScene
