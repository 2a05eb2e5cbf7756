/*
 * Holds the star data of one chapter for the level tiles and writes the panel's header. The data
 * is built on awake and rebuilt, together with the tiles, when the stored chapter has changed.
 */
#include "start/LevelsManager.h"

#include <string>

#include "platform/ui/Text.h"
#include "progress/CustomPrefs.h"
#include "progress/UIConst.h"
#include "start/ChapterManager.h"
#include "start/EachLevel.h"

namespace StartScene {

void LevelsManager::build() {
    // The counters are reset because a rebuild would otherwise add to the previous chapter's
    // figures.
    firstUnpassLevel = 0;
    starCount = 0;
    passedLevel = 0;
    currentChapterIndex = CustomPrefs::GetInt(UIConst::CURRENT_CHAPTER_INDEX, 1);
    for (int p = 1; p <= 10; ++p) {
        LevelData& level = levels[static_cast<std::size_t>(p - 1)];
        level = {p, levelStars(currentChapterIndex, p)};
        starCount += level.starCount;
        if (level.starCount > 0) ++passedLevel;
        // The zero test keeps the first hit: stars of 3, 0, 2, 0 give position 2, not 4.
        if (level.starCount == 0 && firstUnpassLevel == 0) firstUnpassLevel = p;
    }
    if (chapterName) chapterName->setText("Chapter" + std::to_string(currentChapterIndex));
    if (starCountText) starCountText->setText(std::to_string(starCount) + "/30");
    if (passedLevelText) passedLevelText->setText(std::to_string(passedLevel) + "/10");
}

void LevelsManager::awake() {
    build();
    // A second manager removes itself without taking over the instance pointer.
    if (hasTwin<LevelsManager>(*this)) {
        engine().destroy(gameObject());
        return;
    }
    _instance = this;
}

void LevelsManager::showStoredChapter() {
    // Only the chapter number is compared, so new stars within the same chapter do not cause a
    // rebuild.
    if (CustomPrefs::GetInt(UIConst::CURRENT_CHAPTER_INDEX, 1) == currentChapterIndex) return;
    build();
    // Follows the rebuild because the tiles copy their stars from `levels`. Inactive tiles are
    // included, so hidden ones do not keep the old chapter.
    for (EachLevel* tile : engine().findObjectsOfType<EachLevel>(true)) tile->show();
}

void LevelsManager::onDestroy() {
    if (_instance == this) _instance = nullptr;
}

}  // namespace StartScene
