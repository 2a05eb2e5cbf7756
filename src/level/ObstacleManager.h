// The registry of the level's obstacles, woken by type. Obstacles register here as they start.
#pragma once

#include "level/ObstacleType.h"
#include "platform/core/Component.h"

class ObstacleManager : public platform::Component {
public:
    static ObstacleManager* instance;

    void activeObstacle(ObstacleType type);

protected:
    void awake() override { instance = this; }
    void onDestroy() override {
        if (instance == this) instance = nullptr;
    }
};
