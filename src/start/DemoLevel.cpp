/*
 * Fills a container with tiles numbered from 1; a click turns the tile's number into a level name
 * and loads the play scene.
 */
#include "start/DemoLevel.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "shared/SceneNames.h"

namespace Demo {

void Level::init(int index) {
    levelIndex = index;
    if (levelIndexText) levelIndexText->setText(std::to_string(index));
}

void Level::onClick() {
    // Set before the load, since the play scene picks its level by this name.
    targetLevelName = "Level_" + std::to_string(levelIndex);
    engine().loadScene(SceneNames::kGame);
}

void LevelController::start() {
    if (!tile || !levelsContainer) return;
    for (int i = 1; i <= levelCount; ++i)
        if (Level* level = engine().instantiate(tile, levelsContainer).getComponent<Level>()) level->init(i);
}

}  // namespace Demo
