// Keeps the input of a player's level from the level's start, so its best win can be kept as the level's
// solution and passed on. The run is stamped as a process that starts straight in the play scene sees it
// (`inkfall --open FILE --watch`): frame 0 is the scene's first frame. Only the primary pointer and keys
// are kept, as the engine's own recordings do. Depends on the engine and progress/.
#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/input/InputRecording.h"

class PlayerLevelRecorder : public platform::Component {
public:
    // The run so far; nothing while no player's level plays.
    const platform::InputRecording* recording() const { return recording_ ? &*recording_ : nullptr; }
    // After a win with `ratio` of the budget that beat the player's stored best: kept as the level's
    // solution unless the proof's run used less ink.
    void keepWinningRun(float ratio);

protected:
    void start() override;
    void update() override;

private:
    void add(platform::PointerEventType type, std::string key = {});

    std::optional<platform::InputRecording> recording_;
    long firstFrame_ = 0;
    platform::Vector2 last_;
};
