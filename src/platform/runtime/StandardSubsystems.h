// Puts the platform's subsystems into an engine, each after those it leans on. The one place that knows
// them all: it sits above every other platform library and below the game.
#pragma once

namespace platform {

class Engine;

// Resources and the application (from the engine's definition), the preference store in the data folder,
// the queue of writes done off the frame, physics, input, silent audio, the event system and the interface toolkit. A renderer and a sound device are the caller's to
// attach (Engine::setSubsystem), as a window or a headless run needs them.
void installStandardSubsystems(Engine& engine);

}  // namespace platform
