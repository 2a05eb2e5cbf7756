/*
 * Passes the back key to the page manager and reports whether it went back.
 */
#include "start/BackKey.h"

#include "start/UICanvasManager.h"

namespace StartScene {

bool handleBackKey() {
    UICanvasManager* pages = UICanvasManager::Instance();
    return pages && pages->GoBack();
}

}  // namespace StartScene
