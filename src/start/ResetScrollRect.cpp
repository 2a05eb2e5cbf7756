/*
 * Chooses a chapter entry from the stored mode and the progress, then moves the list to it through
 * ScrollPlacement. start picks the place for the first opening, and onDisable places the list
 * again as it hides.
 */
#include "start/ResetScrollRect.h"

#include "platform/core/Engine.h"
#include "progress/CustomPrefs.h"
#include "progress/GameDataManager.h"
#include "progress/UIConst.h"

namespace StartScene {
void ResetScrollRect::start() {
    if (CustomPrefs::GetInt(UIConst::LOAD_STARTSCENE_MODE, 0) == 1) {
        CenterToItem(ScrollPlacement::itemAt(chapterTransform, 10));
        // A mode of 1 is used up here, so the next start goes by the progress again.
        CustomPrefs::SetInt(UIConst::LOAD_STARTSCENE_MODE, 0);
        return;
    }
    GameDataManager& data = GameDataManager::instance();
    CenterToItem(ScrollPlacement::itemAt(chapterTransform, data.getFirstUnpassChapter() - 1));
    // This second move replaces the one before it: with all levels finished the list rests on the
    // first chapter.
    if (data.isAllLevelFinish()) CenterToItem(ScrollPlacement::itemAt(chapterTransform, 0));
}

// The level panel is opening: the list waits on the chosen chapter for the way back.
void ResetScrollRect::onDisable() {
    const int chapter = CustomPrefs::GetInt(UIConst::CURRENT_CHAPTER_INDEX, 1);
    CenterToItem(ScrollPlacement::itemAt(chapterTransform, chapter - 1));
    if (GameDataManager::instance().isAllLevelFinish())
        CenterToItem(ScrollPlacement::itemAt(chapterTransform, 0));
}

void ResetScrollRect::CenterToItem(platform::RectTransform* target) {
    if (!target) return;
    scrollRect.moveTo(scrollRect.centredOn(engine(), *target, kItemShare), false);
}

}  // namespace StartScene
