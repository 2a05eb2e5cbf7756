/*
 * Turns a desktop key into a call on the play screen's controller and reports whether the key did
 * anything.
 */
#include "ui/PlayKeys.h"

#include "platform/core/GameObject.h"
#include "ui/GameUIController.h"
#include "ui/FailDialog.h"
#include "ui/WinDialog.h"

namespace {

// A null dialog counts as not shown, and so does one whose parent is inactive.
bool shows(const platform::Component* dialog) { return dialog && dialog->gameObject().activeInHierarchy(); }

}  // namespace

bool handlePlayKey(PlayKey key) {
    GameUIController* screen = GameUIController::instance;
    // The controller sets the instance in awake and clears it in onDestroy, so null means no play
    // screen.
    if (!screen) return false;
    switch (key) {
        case PlayKey::Back:
            if (screen->settingsOpen()) {
                screen->closeSettings();
                return true;
            }
            screen->demoOnHomeClick();
            return true;
        case PlayKey::Restart:
            screen->RestartInEditor();
            return true;
        case PlayKey::Next:
            if (shows(screen->winDialog)) {
                screen->nextLevel();
                return true;
            }
            // The win dialog was ruled out above; with the fail dialog hidden too, Next is left
            // unhandled.
            if (!shows(screen->failDialog)) return false;
            screen->RestartInEditor();
            return true;
    }
    return false;
}
