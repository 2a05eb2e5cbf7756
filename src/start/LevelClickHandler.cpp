/*
 * Works out the game-wide level from the stored chapter and the tile's position, and enters the
 * play scene only if the game controller lets that level open.
 */
#include "start/LevelClickHandler.h"

#include "gameplay/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "progress/CustomPrefs.h"
#include "progress/GameDataManager.h"
#include "progress/UIConst.h"
#include "shared/NameNumber.h"
#include "shared/SceneNames.h"

void LevelClickHandler::onClick(platform::GameObject& pressed) {
    platform::GameObject* parent = pressed.parent();
    platform::GameObject* tile = parent ? parent->parent() : nullptr;
    if (!tile) return;
    const int position = StartScene::numberFromName(tile->name());
    const int chapter = CustomPrefs::GetInt(UIConst::CURRENT_CHAPTER_INDEX, 1);
    GameDataManager& data = GameDataManager::instance();
    const int level = data.getLevelIndexByChapteAndLevel(chapter, position);
    // Checked before anything is stored, so a refused click leaves the previously chosen level in
    // place.
    if (!GameController::levelOpens(engine(), level)) return;
    // Must precede the load, as the play scene takes its level from this stored value.
    data.setLevelForGameScene(level);
    engine().loadScene(SceneNames::kGame);
}
