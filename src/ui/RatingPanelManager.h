// The rating panel's root: the confirm and close buttons (found by child position when the panel first
// shows) and the listeners of the scene that opened it. Child 1 is the panel; its child 0 holds the close
// button and child 1 the confirm button.
// Depends on the engine, the UI toolkit and ui/RatingPlugins.
#pragma once

#include "platform/core/Component.h"
#include "shared/GameState.h"
#include "ui/RatingPlugins.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

class RatingPanelManager : public platform::Component {
public:
    static RatingPanelManager* Instance() { return _instance; }

    int grade = 0;
    platform::GameObject* ratingPanel = nullptr;
    platform::Button* CloseBtn = nullptr;
    platform::Button* OKBtn = nullptr;
    OnRatingOkBtnClick ratingBtnClick;
    OnRatingClose ratingClose;

    void OnCloseClick();
    void OnOKClick();

protected:
    void awake() override { _instance = this; }
    void start() override;
    void onDestroy() override;

private:
    static inline EngineOwned<RatingPanelManager*> _instance;
};
