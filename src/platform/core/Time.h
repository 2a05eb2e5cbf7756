// Frame and game time as the frame loop advances them.
// Engine layer: knows nothing of the game.
#pragma once

namespace platform {

struct Time {
    static constexpr float kDefaultFixedStep = 1.0f / 60.0f;

    float deltaTime = 0.0f;  // this frame's game time step
    double time = 0.0;       // game time of this frame: the sum of all frame steps so far
    float fixedDeltaTime = kDefaultFixedStep;
    int targetFrameRate = -1;  // -1: as fast as the display allows
    long frameCount = 0;
    float maximumDeltaTime = 1.0f / 3.0f;  // a long stall advances game time by at most this
};

}  // namespace platform
