#include "editor/TestPlay.h"

#include "platform/core/Engine.h"
#include "progress/GameDataManager.h"

namespace {

constexpr const char* kGameScene = "game";
constexpr const char* kEditorScene = "Editor";

}  // namespace

void TestPlay::stop() {
    GameDataManager::instance().setEditedLevelForGameScene("");
    engine().loadScene(kEditorScene);
    engine().destroy(gameObject());
}

// Made in the editor's frame, before the play scene is there.
void TestPlay::update() {
    const bool inPlay = engine().sceneName() == kGameScene;
    if (inPlay) playing_ = true;
    if (playing_ && !inPlay) engine().destroy(gameObject());
}
