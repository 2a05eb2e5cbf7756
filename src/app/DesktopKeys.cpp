/*
 * Maps a key press to an action of the play screen or the start scene, ignoring auto-repeat.
 */
#include "app/DesktopKeys.h"

#include <SDL.h>

#include "start/BackKey.h"
#include "ui/PlayKeys.h"

bool handleDesktopKey(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
    switch (event.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // a phone's back button
            // The play screen is asked first; the start scene gets the key only when that returns
            // false.
            return handlePlayKey(PlayKey::Back) || StartScene::handleBackKey();
        case SDLK_r:
            return handlePlayKey(PlayKey::Restart);
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_n:
            return handlePlayKey(PlayKey::Next);
        default:
            return false;
    }
}
