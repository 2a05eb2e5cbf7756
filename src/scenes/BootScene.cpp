#include "platform/core/Engine.h"
#include "scenes/Scenes.h"
#include "start/Main.h"

namespace Scenes {

void buildBoot(platform::Engine& engine) {
    auto& main = engine.createObject("Main").addComponent<StartScene::Main>();
    main.nextScene = kGame;  // the start scene's menus are not built yet
}

}  // namespace Scenes
