/*
 * Fills in one chapter tile from the chapter manager's data when the tile starts. The number in
 * the tile's name selects the record, and everything shown follows from a copy of it, except the
 * picture, which uses the stored ink of the chapter's first level.
 */
#include "start/EachChapter.h"

#include <string>

#include "gameplay/InkHelper.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/GameDataManager.h"
#include "start/ChapterManager.h"
#include "start/LevelPicture.h"
#include "shared/NameNumber.h"

namespace StartScene {

void EachChapter::FindReference() {
    chapterImgGO = gameObject().child(0);
    platform::GameObject* starHolder = gameObject().child(1);
    ChapterStar = starHolder ? starHolder->getComponentInChildren<platform::Text>(true) : nullptr;
    levelSymbol = gameObject().child(2);
}

void EachChapter::start() {
    FindReference();
    index = numberFromName(gameObject().name());
    const ChapterManager* manager = ChapterManager::Instance();
    // Returning here leaves `isUnlock` false, so a tile without a valid record ignores clicks on
    // its picture.
    if (!manager || index < 1 || index > static_cast<int>(manager->chapters.size())) return;
    // Names count from 1 and the array from 0, so "Chapter10" reads element 9. This is a copy: the
    // manager must have filled its chapters by now, and later changes there do not show.
    thisChapter = manager->chapters[static_cast<std::size_t>(index - 1)];
    for (std::size_t i = 0; i < isLevelPass.size(); ++i)
        isLevelPass[i] = thisChapter.allLevel[i].starCount > 0;
    isUnlock = thisChapter.isUnLock;
    if (chapterName) chapterName->setText("Chapter " + std::to_string(index));
    if (passSymbolGO) passSymbolGO->setActive(thisChapter.IsPass());
    if (ChapterStar) ChapterStar->setText(std::to_string(thisChapter.ChapterStar()) + "/30");
    if (lockImgGO) lockImgGO->setActive(!isUnlock);
    if (levelSymbol)
        for (std::size_t i = 0; i < isLevelPass.size(); ++i) {
            // Each mark stays visible; only its first child, the tick, is switched by the level's
            // result.
            platform::GameObject* mark = levelSymbol->child(i);
            if (platform::GameObject* tick = mark ? mark->child(0) : nullptr) tick->setActive(isLevelPass[i]);
        }
    GameDataManager& data = GameDataManager::instance();
    const int first = data.getChapterFirstLevelIndex(index);
    // Not clamped: an unsolved first level (-1) shows its packaged picture.
    const int stars = InkHelper::usedInkToStars(data.getLevelUsedInk(first));
    if (ChapterSreenShot) levelPicture(first, stars).showOn(*ChapterSreenShot);
    // The second argument has no effect on the result, so 0 stands in for the star total.
    if (StarNeeded) StarNeeded->setText(std::to_string(ChapterManager::StarNeedToUnlock(index, 0)));
}

}  // namespace StartScene
