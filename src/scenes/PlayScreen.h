// The play screen's interface: HUD, win and fail dialogs, toast and settings menu, wired to the screen
// controller. Scene data: builders only.
#pragma once

namespace platform {
class Engine;
}
class GameUIController;


namespace Scenes {

// The canvas units the play screen's top bar covers at the top of the screen.
inline constexpr float kPlayTopBar = 170.0f;

void buildPlayScreen(platform::Engine& engine, GameUIController& controller);
// At start-up: the persistent toast over every screen that tells of links that could not open.
void buildNotices(platform::Engine& engine);

}  // namespace Scenes
