// The panels that sit over a screen and own the player's input while they are up: the house ads'
// interstitial and rewarded video, the consent dialog, the rating prompt and the play screen's settings.
// Scene wiring: it knows every floor that builds one of them.
#pragma once

#include <optional>
#include <string>

namespace platform {
class Engine;
}

namespace Scenes {

// The topmost open panel by its summary name ("interstitial", "rewarded", "consent", "rating",
// "settings"); none when nothing covers the screen.
std::optional<std::string> topModalPanel(platform::Engine& engine);

// Closes the topmost panel as its own close button would, where it shows one; false when there is none
// to press (the interstitial before its close appears, the consent dialog, which asks for a choice).
bool closeTopModalPanel(platform::Engine& engine);

}  // namespace Scenes
