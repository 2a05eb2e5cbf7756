// Holds a finished stroke still while a finger is down, when the drawing manager asks for it.
// Rides on stroke objects; reads the drawing manager found by name, nothing else of the game.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "shared/GameState.h"

namespace platform {
class GameObject;
class Rigidbody2D;
}  // namespace platform

class FreezeMoving : public platform::Component {
public:
    platform::Handle<platform::Rigidbody2D> rigiThis;
    platform::Handle<platform::GameObject> drawingManager;
    // True from a touch-down to the next touch-up; shared by every stroke.
    static inline EngineOwned<bool> freeze = false;

protected:
    void start() override;
    void update() override;
};
