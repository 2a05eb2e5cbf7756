#include "editor/TestPlay.h"

#include "platform/core/Engine.h"
#include "progress/GameDataManager.h"
#include "shared/SceneNames.h"

void TestPlay::stop() {
    GameDataManager::instance().setEditedLevelForGameScene("");
    engine().loadScene(SceneNames::kEditor);
    engine().destroy(gameObject());
}

// Made in the editor's frame, before the play scene is there.
void TestPlay::update() {
    const bool inPlay = engine().sceneName() == SceneNames::kGame;
    if (inPlay) playing_ = true;
    if (playing_ && !inPlay) engine().destroy(gameObject());
}
