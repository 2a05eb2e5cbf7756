// The play screen's controller. For now: the edge object the level moves, and the dialog openings
// the game controller asks for, kept as state until the dialogs themselves exist.
#pragma once

#include "platform/core/Component.h"

class GameUIController : public platform::Component {
public:
    static GameUIController* instance;

    platform::GameObject* eitorEdges = nullptr;
    bool winDialogOpen = false;
    bool failDialogOpen = false;
    bool hintButtonsForVideoHidden = false;

    void showWinDialog() { winDialogOpen = true; }
    void showFailDialog() { failDialogOpen = true; }
    void dealAdsButtonWhenTutorialValid() { hintButtonsForVideoHidden = true; }
    void dealRateBg() {}
    void dealRate() {}

protected:
    void awake() override { instance = this; }
    void onDestroy() override {
        if (instance == this) instance = nullptr;
    }
};
