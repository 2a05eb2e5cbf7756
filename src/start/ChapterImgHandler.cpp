/*
 * Takes the lock from the tile above this handler and the chapter number from the name of the tile
 * above the pressed object, then opens the level panel.
 */
#include "start/ChapterImgHandler.h"

#include "platform/core/GameObject.h"
#include "progress/CustomPrefs.h"
#include "progress/UIConst.h"
#include "start/EachChapter.h"
#include "shared/NameNumber.h"
#include "start/SelectedPageController.h"

namespace StartScene {

void ChapterImgHandler::onClick(platform::GameObject& pressed) {
    platform::GameObject* tile = gameObject().parent();
    const EachChapter* chapter = tile ? tile->getComponent<EachChapter>() : nullptr;
    if (!chapter || !chapter->IsUnlock()) return;
    platform::GameObject* pressedTile = pressed.parent();
    if (!pressedTile) return;
    // Stored before the panel opens, because the level tiles read this chapter number when they
    // show themselves.
    CustomPrefs::SetInt(UIConst::CURRENT_CHAPTER_INDEX, numberFromName(pressedTile->name()));
    if (SelectedPageController* pages = SelectedPageController::Instance()) pages->EnterLevelPanel();
}

}  // namespace StartScene
