// The pointer as the game reads it for drawing: the primary button, where the finger is in the world,
// whether it is over the interface. Holds the one screen-to-world conversion of the game's pointer
// input. A plain value over the engine; depends on the platform only.
#pragma once

#include "platform/core/Math.h"

namespace platform {
class Engine;
}

class StrokeInput {
public:
    // Where a converted screen point lies in depth.
    enum class Plane {
        Camera,  // screen depth 0: on the camera's own plane, as the stroke drawing places its pointer
        Ground,  // the plane z = 0 of the level, as the pointer events report positions
    };

    explicit StrokeInput(platform::Engine& engine) : engine_(engine) {}

    // The main camera's screen-to-world conversion; with no camera, the screen point itself at z = 0.
    static platform::Vector3 toWorld(platform::Engine& engine, platform::Vector2 screen, Plane plane);

    platform::Vector2 screenPosition() const;
    platform::Vector3 fingerWorldPosition() const {
        return toWorld(engine_, screenPosition(), Plane::Camera);
    }
    bool buttonDown() const;
    bool buttonHeld() const;
    bool buttonUp() const;
    // The mouse pointer, and the first finger, over an interface element.
    bool mouseOverInterface() const;
    bool firstFingerOverInterface() const;

private:
    platform::Engine& engine_;
};
