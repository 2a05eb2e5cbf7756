// The play screen's interface: HUD, win and fail dialogs, toast and settings menu, wired to the screen
// controller. Scene data: builders only.
#pragma once

namespace platform {
class Engine;
}
class GameUIController;


namespace Scenes {

void buildPlayScreen(platform::Engine& engine, GameUIController& controller);
// At start-up: the persistent toast over every screen that tells of links that could not open.
void buildNotices(platform::Engine& engine);

}  // namespace Scenes
