// The message pop-up as every screen builds it: a dark rounded card low on the screen, hidden
// until a message shows.
#pragma once

namespace platform {
class GameObject;
}
class Toast;

namespace Scenes {

Toast& addToast(platform::GameObject& canvas);

}  // namespace Scenes
