// The play scene's holder of the marker template that every pin shows.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Template.h"
#include "shared/GameState.h"

class FixSprite : public platform::Component {
public:
    static inline EngineOwned<FixSprite*> instance;

    platform::Template ObstacleFixedPointSprite;

protected:
    void awake() override { instance = this; }
    void onDestroy() override {
        if (instance == this) instance = nullptr;
    }
};
