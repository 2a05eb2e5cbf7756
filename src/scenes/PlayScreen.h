// The play screen's interface: HUD, win and fail dialogs, toast and settings menu, wired to the screen
// controller. Scene data: builders only.
#pragma once

namespace platform {
class Engine;
}
class GameUIController;

namespace Scenes {

void buildPlayScreen(platform::Engine& engine, GameUIController& controller);

}  // namespace Scenes
