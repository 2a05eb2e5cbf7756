#include "start/SelectedPageController.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "progress/GlobalConfig.h"
#include "start/LevelsManager.h"
#include "start/UICanvasManager.h"

namespace StartScene {

void SelectedPageController::findPanels() {
    ChaptersGO = gameObject().child(1);
    LevelsGO = gameObject().child(2);
}

void SelectedPageController::start() {
    findPanels();
    if (!GlobalConfig::IS_IPHONEX || !topBarBg) return;
    topBarBg->transform().setLocalScale({1.2f, 1.2f, 1.2f});
    // Interface elements draw by their rect's scale.
    if (auto* rect = topBarBg->getComponent<platform::RectTransform>()) rect->setScale({1.2f, 1.2f});
}

void SelectedPageController::EnterLevelPanel() {
    // A chapter can be chosen before this page's first frame (a click in the frame it opened).
    if (!ChaptersGO) findPanels();
    if (ChaptersGO) ChaptersGO->setActive(false);
    if (LevelsGO) LevelsGO->setActive(true);
    // Built when the panel first showed: a later chapter choice must show that chapter, not the first.
    if (LevelsManager* levels = LevelsManager::Instance()) levels->showStoredChapter();
    playButtonSound();
}

void SelectedPageController::EnterChapterPanel() {
    if (!ChaptersGO) findPanels();
    if (ChaptersGO) ChaptersGO->setActive(true);
    if (LevelsGO) LevelsGO->setActive(false);
    playButtonSound();
}

}  // namespace StartScene
