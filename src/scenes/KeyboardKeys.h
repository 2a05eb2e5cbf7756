// The keyboard as a desktop player expects it, read from each frame's key presses (typed, scripted or
// replayed alike): Esc (or a phone's back key) closes the open panel or goes back, R restarts a level,
// Enter or N moves on from the win dialog and retries from the fail dialog. While a panel is up, the
// screen behind it hears no key.
#pragma once

#include "platform/core/Subsystem.h"

namespace Scenes {

class KeyboardKeys : public platform::Subsystem {
public:
    // Runs in BeforeFrameCalls, after the frame's input is known and before any component reacts to it.
    void onInstalled(platform::Engine& engine) override;
};

}  // namespace Scenes
