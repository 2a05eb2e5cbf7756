// The play screen's interface: HUD, win and fail dialogs, toast and settings menu, wired to the screen
// controller. Scene data: builders only.
#pragma once

namespace platform {
class Engine;
}
class GameUIController;
class Toast;
namespace platform {
class GameObject;
}

namespace Scenes {

void buildPlayScreen(platform::Engine& engine, GameUIController& controller);
// The one-line message pop-up, hidden, near the bottom of `canvas` (above the banner's strip).
Toast& buildToast(platform::GameObject& canvas, const char* name);
// At start-up: the persistent toast over every screen that tells of links that could not open.
void buildNotices(platform::Engine& engine);

}  // namespace Scenes
