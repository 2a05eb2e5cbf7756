// The tuning the level's pieces read at their set-up: sizes, masses, drag. The level owns this; the play
// scene's tuning (Adjustment) is one and is the one in use while it lives.
#pragma once

#include "shared/GameState.h"

struct LevelTuning {
    // The tuning in use; null when there is none (the pieces then keep their own values).
    static inline EngineOwned<LevelTuning*> current;

    float characterScale = 1.0f;
    float characterMass = 1.0f;
    float targetScale = 1.0f;
    float yellowObstacleMass = 1.0f;
    float yellowAngularDrag = 0.05f;
};
