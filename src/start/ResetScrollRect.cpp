#include "start/ResetScrollRect.h"

#include "platform/core/Engine.h"
#include "progress/CustomPrefs.h"
#include "progress/GameDataManager.h"
#include "progress/UIConst.h"

namespace StartScene {
namespace {

platform::RectTransform* item(const std::vector<platform::RectTransform*>& items, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < items.size()
               ? items[static_cast<std::size_t>(index)]
               : nullptr;
}

}  // namespace

void ResetScrollRect::start() {
    if (CustomPrefs::GetInt(UIConst::LOAD_STARTSCENE_MODE, 0) == 1) {
        CenterToItem(item(chapterTransform, 10));
        CustomPrefs::SetInt(UIConst::LOAD_STARTSCENE_MODE, 0);
        return;
    }
    GameDataManager& data = GameDataManager::instance();
    CenterToItem(item(chapterTransform, data.getFirstUnpassChapter() - 1));
    if (data.isAllLevelFinish()) CenterToItem(item(chapterTransform, 0));
}

// The level panel is opening: the list waits on the chosen chapter for the way back.
void ResetScrollRect::onDisable() {
    const int chapter = CustomPrefs::GetInt(UIConst::CURRENT_CHAPTER_INDEX, 1);
    CenterToItem(item(chapterTransform, chapter - 1));
    if (GameDataManager::instance().isAllLevelFinish()) CenterToItem(item(chapterTransform, 0));
}

void ResetScrollRect::CenterToItem(platform::RectTransform* target) {
    if (!target) return;
    scrollRect.moveTo(scrollRect.centredOn(engine(), *target, kItemShare), false);
}

}  // namespace StartScene
