/*
 * Sends each desktop key to a handler that the screen's buttons are bound to, so a key and a click
 * take the same path.
 */
#include "ui/PlayKeys.h"

#include "platform/core/GameObject.h"
#include "ui/GameUIController.h"
#include "ui/WinDialog.h"

bool handlePlayKey(PlayKey key) {
    GameUIController* screen = GameUIController::instance;
    if (!screen) return false;
    switch (key) {
        case PlayKey::Back:
            // An open menu uses up the key, so going home from it takes a second Back.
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
            if (!screen->winDialog || !screen->winDialog->gameObject().activeInHierarchy()) return false;
            screen->nextLevel();
            return true;
    }
    return false;
}
