/*
 * Builds the boot scene: one object carrying the Main component.
 */
#include "platform/core/Engine.h"
#include "scenes/Scenes.h"
#include "start/Main.h"

namespace Scenes {

void buildBoot(platform::Engine& engine) { engine.createObject("Main").addComponent<Main>(); }

}  // namespace Scenes
