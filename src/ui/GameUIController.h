// The play screen's controller. For now: the edge object the level moves, the running ink total it
// subscribes to, and the dialog openings the game controller asks for, kept as state until the
// screen and its dialogs exist.
#pragma once

#include "platform/core/Component.h"

class InkController;

class GameUIController : public platform::Component {
public:
    static GameUIController* instance;

    platform::GameObject* eitorEdges = nullptr;
    InkController* inkController = nullptr;
    int inkInUse = 0;  // the running total the ink bar shows
    bool winDialogOpen = false;
    bool failDialogOpen = false;
    bool hintButtonsForVideoHidden = false;

    void showWinDialog() { winDialogOpen = true; }
    void showFailDialog() { failDialogOpen = true; }
    void dealAdsButtonWhenTutorialValid() { hintButtonsForVideoHidden = true; }
    void dealRateBg() {}
    void dealRate() {}
    void onInkUsing(int ink) { inkInUse = ink; }

protected:
    void awake() override { instance = this; }
    void start() override;
    void onDestroy() override {
        if (instance == this) instance = nullptr;
    }
};
