// Removes a stroke some time after the touch-up that finished it, unless strokes are permanent.
// Rides on stroke objects; reads the drawing manager found by name, nothing else of the game.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class DrawingManager;

class DestroyPath : public platform::Component {
public:
    bool isPermanent = true;
    float destroyCounter = 0.0f;
    bool canDestroy = false;
    platform::Handle<DrawingManager> managerScript;

protected:
    void start() override;
    void update() override;
};
