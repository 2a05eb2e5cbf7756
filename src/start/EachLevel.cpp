/*
 * Shows one level tile for the stored chapter. The tile's name gives the position, which selects
 * the record in the level panel's data, while chapter and position together give the game-wide
 * number used for the label and the picture. It can run again on the same tile, so what an earlier
 * chapter left behind is reset.
 */
#include "start/EachLevel.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/CustomPrefs.h"
#include "progress/GameDataManager.h"
#include "progress/UIConst.h"
#include "start/LevelPicture.h"
#include "start/LevelsManager.h"
#include "shared/NameNumber.h"

namespace StartScene {
namespace {

template <class T>
T* componentOfChild(const platform::GameObject& tile, std::size_t index) {
    platform::GameObject* child = tile.child(index);
    return child ? child->getComponent<T>() : nullptr;
}

}  // namespace

void EachLevel::show() {
    currentChapter = CustomPrefs::GetInt(UIConst::CURRENT_CHAPTER_INDEX, 1);
    isPassImg = componentOfChild<platform::Image>(gameObject(), 1);
    levelIndexText = componentOfChild<platform::Text>(gameObject(), 2);
    // All three stars go dark first, because the loop further down only lights them and would
    // leave those of a previous chapter on.
    for (std::size_t i = 0; i < stars.size(); ++i) {
        stars[i] = gameObject().child(6 + i);
        if (stars[i]) stars[i]->setActive(false);
    }
    levelIndex = numberFromName(gameObject().name());
    const int n = GameDataManager::instance().getLevelIndexByChapteAndLevel(currentChapter, levelIndex);
    if (levelIndexText) levelIndexText->setText(std::to_string(n));
    const LevelsManager* manager = LevelsManager::Instance();
    // By this point the number is set and the stars are off; the solved image and the picture stay
    // as they were.
    if (!manager || levelIndex < 1 || levelIndex > static_cast<int>(manager->levels.size())) return;
    thisLevel = manager->levels[static_cast<std::size_t>(levelIndex - 1)];
    const bool solved = thisLevel.starCount > 0;
    if (isPassImg) isPassImg->gameObject().setActive(solved);
    // Lights from the left: a starCount of 2 turns on children 6 and 7 and leaves 8 dark. The
    // second bound keeps a larger count inside the array.
    for (int i = 0; i < thisLevel.starCount && i < static_cast<int>(stars.size()); ++i)
        if (stars[static_cast<std::size_t>(i)]) stars[static_cast<std::size_t>(i)]->setActive(true);
    if (!levelScreenshot) return;
    levelPicture(n, thisLevel.starCount).showOn(*levelScreenshot);
}

}  // namespace StartScene
