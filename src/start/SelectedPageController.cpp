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
    MyLevelsGO = gameObject().child(3);
}

void SelectedPageController::showOnly(platform::GameObject* panel) {
    if (!ChaptersGO) findPanels();
    for (platform::GameObject* p : {ChaptersGO, LevelsGO, MyLevelsGO})
        if (p && p != panel) p->setActive(false);
    if (panel) panel->setActive(true);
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
    showOnly(LevelsGO);
    // Built when the panel first showed: a later chapter choice must show that chapter, not the first.
    if (LevelsManager* levels = LevelsManager::Instance()) levels->showStoredChapter();
    playButtonSound();
}

void SelectedPageController::EnterChapterPanel() {
    if (!ChaptersGO) findPanels();
    showOnly(ChaptersGO);
    playButtonSound();
}


}  // namespace StartScene
