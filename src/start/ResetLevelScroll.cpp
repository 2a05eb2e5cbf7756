/*
 * Picks a tile from the first unsolved level and scrolls the list to it. onEnable asks the saved
 * progress for the stored chapter's level each time the list shows, while start takes the level
 * that LevelsManager holds.
 */
#include "start/ResetLevelScroll.h"

#include "progress/CustomPrefs.h"
#include "progress/GameDataManager.h"
#include "progress/UIConst.h"
#include "start/LevelsManager.h"

void ResetLevelScroll::onEnable() {
    const int chapter = CustomPrefs::GetInt(UIConst::CURRENT_CHAPTER_INDEX, 1);
    const int first = GameDataManager::instance().getFirstUnpassLevel(chapter);
    CenterToItem(StartScene::ScrollPlacement::itemAt(levelsTransform, first != 0 ? first - 1 : 1));
}

void ResetLevelScroll::start() {
    const StartScene::LevelsManager* levels = StartScene::LevelsManager::Instance();
    const int first = levels ? levels->firstUnpassLevel : 0;
    // Covers a missing LevelsManager too, since first is then 0. From level 3 on, the index is one
    // less: level 7 is entry 6.
    if (first <= 2) {
        scrollRect.toTop();
        return;
    }
    CenterToItem(StartScene::ScrollPlacement::itemAt(levelsTransform, first - 1));
}

void ResetLevelScroll::CenterToItem(platform::RectTransform* target) {
    if (!target) return;
    scrollRect.moveTo(scrollRect.centredOn(engine(), *target, kItemShare), true);
}
