// The registry of the level's obstacles by type: each obstacle registers as it starts and is made
// static; a type is woken (made dynamic) at once, e.g. the yellow ones at the release.
#pragma once

#include <map>
#include <vector>

#include "level/ObstacleType.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "shared/GameState.h"

class Obstacle;

class ObstacleManager : public platform::Component {
public:
    static inline EngineOwned<ObstacleManager*> instance;

    // Entries are never removed; a destroyed obstacle reads as null and is skipped.
    std::map<ObstacleType, std::vector<platform::Handle<Obstacle>>> obstacles;

    void addObstacle(ObstacleType type, Obstacle& obstacle);
    void activeObstacle(ObstacleType type);

protected:
    void awake() override { instance = this; }
    void onDestroy() override {
        if (instance == this) instance = nullptr;
    }
};
