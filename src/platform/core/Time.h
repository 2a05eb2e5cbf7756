// Frame and game time as the frame loop advances them.
// Engine layer: knows nothing of the game.
#pragma once

#include <cstdint>

namespace platform {

struct Time {
    static constexpr float kDefaultFixedStep = 1.0f / 60.0f;

    float deltaTime = 0.0f;  // this frame's game time step
    double time = 0.0;       // game time of this frame: the sum of all frame steps so far
    float fixedDeltaTime = kDefaultFixedStep;
    int targetFrameRate = -1;  // -1: as fast as the display allows
    long frameCount = 0;
    float maximumDeltaTime = 1.0f / 3.0f;  // a long stall advances game time by at most this
    // The wall clock (milliseconds since 1970 UTC) when the engine started. Clock readings are this plus
    // game time, so what is timed in them runs the same however fast the frames come.
    std::int64_t startUnixMilliseconds = 0;
};

}  // namespace platform
