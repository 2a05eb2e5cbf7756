#include "start/ResetLevelScroll.h"

#include "progress/CustomPrefs.h"
#include "progress/GameDataManager.h"
#include "progress/UIConst.h"
#include "start/LevelsManager.h"

namespace {

platform::RectTransform* item(const std::vector<platform::RectTransform*>& items, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < items.size()
               ? items[static_cast<std::size_t>(index)]
               : nullptr;
}

}  // namespace

void ResetLevelScroll::onEnable() {
    const int chapter = CustomPrefs::GetInt(UIConst::CURRENT_CHAPTER_INDEX, 1);
    const int first = GameDataManager::instance().getFirstUnpassLevel(chapter);
    CenterToItem(item(levelsTransform, first != 0 ? first - 1 : 1));
}

void ResetLevelScroll::start() {
    const StartScene::LevelsManager* levels = StartScene::LevelsManager::Instance();
    const int first = levels ? levels->firstUnpassLevel : 0;
    if (first <= 2) {
        scrollRect.toTop();
        return;
    }
    CenterToItem(item(levelsTransform, first - 1));
}

void ResetLevelScroll::CenterToItem(platform::RectTransform* target) {
    if (!target) return;
    scrollRect.moveTo(scrollRect.centredOn(engine(), *target, kItemShare), true);
}
