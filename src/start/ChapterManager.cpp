/*
 * Works out the stars of all hundred levels, the totals and the open chapters when the component
 * awakes, for the chapter tiles to read through the instance pointer. The per-level grade is a
 * free function that the level panel uses as well.
 */
#include "start/ChapterManager.h"

#include <string>

#include "gameplay/InkHelper.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "progress/GameConfig.h"
#include "progress/GameDataManager.h"

namespace StartScene {

int levelStars(int chapter, int position) {
    GameDataManager& data = GameDataManager::instance();
    const int n = data.getLevelIndexByChapteAndLevel(chapter, position);
    const int stars = InkHelper::usedInkToStars(data.getLevelUsedInk(n));
    // A negative grade means unsolved; it becomes 0 so that sums of stars stay right.
    return stars < 0 ? 0 : stars;
}

int ChapterManager::StarNeedToUnlock(int chapterIndex, int) {
    return GameConfig::chapterStarRequirement(chapterIndex);
}

// Reaching the requirement exactly is enough: with 20 needed, 20 opens the chapter and 19 does
// not.
bool ChapterManager::JudgeIsUnLock(int index, int starcount) {
    return starcount >= StarNeedToUnlock(index, 0);
}

void ChapterManager::awake() {
    totalStar = 0;
    for (int c = 1; c <= 10; ++c) {
        ChapterData& chapter = chapters[static_cast<std::size_t>(c - 1)];
        chapter.index = c;
        for (int l = 1; l <= 10; ++l)
            chapter.allLevel[static_cast<std::size_t>(l - 1)] = {l, levelStars(c, l)};
        totalStar += chapter.ChapterStar();
    }
    // Needs a second pass, since the requirement is compared with the stars of all chapters
    // together. Chapter 1 is open whatever the total.
    for (ChapterData& chapter : chapters)
        chapter.isUnLock = chapter.index == 1 || JudgeIsUnLock(chapter.index, totalStar);
    if (totalStarText) totalStarText->setText(std::to_string(totalStar));
    // A duplicate destroys its own object and returns before registering, so the instance pointer
    // stays with the earlier one.
    if (hasTwin<ChapterManager>(*this)) {
        engine().destroy(gameObject());
        return;
    }
    _instance = this;
}

void ChapterManager::onDestroy() {
    // The test keeps a destroyed duplicate from clearing the pointer to the registered manager.
    if (_instance == this) _instance = nullptr;
}

}  // namespace StartScene
