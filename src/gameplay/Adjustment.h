// The play scene's physics tuning in one place: material friction and bounciness, sizes and masses
// that level objects read at their set-up. Must be created before the level instance.
#pragma once

#include <memory>

#include "level/LevelTuning.h"
#include "platform/core/Component.h"
#include "shared/GameState.h"

namespace platform {
class PhysicsMaterial2D;
}
class DrawingManager;

// The level pieces read their part (LevelTuning) while this is the tuning in use.
class Adjustment : public platform::Component, public LevelTuning {
public:
    float characterFriction = 0.4f;
    float characterBounciness = 0.0f;
    float targetFriction = 0.4f;
    float targetBounciness = 0.0f;
    float greenObstacleFriction = 0.4f;
    float greenObstacleBounciness = 0.0f;
    float yellowObstacleFriction = 0.4f;
    float yellowObstacleBounciness = 0.0f;
    float lineFriction = 0.4f;
    float lineBounciness = 0.0f;
    float lineThickness = 0.2f;
    float lineMass = 1.0f;
    std::shared_ptr<platform::PhysicsMaterial2D> characterPhysicsMaterial2D;
    std::shared_ptr<platform::PhysicsMaterial2D> targetPhysicsMaterial2D;
    std::shared_ptr<platform::PhysicsMaterial2D> greenObstaclePhysicsMaterial2D;
    std::shared_ptr<platform::PhysicsMaterial2D> yellowObstaclePhysicsMaterial2D;
    std::shared_ptr<platform::PhysicsMaterial2D> linePhysicsMaterial2D;
    DrawingManager* drawingManager = nullptr;

    static inline EngineOwned<Adjustment*> instance;

    void setConfigure();

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;
};
