/*
 * Hands the tuning's numbers to the shared materials and the drawing manager, once at start.
 * Before that, awake publishes the component through two static pointers so that other code can
 * read it, and onDestroy takes them back.
 */
#include "gameplay/Adjustment.h"

#include "gameplay/DrawingManager.h"
#include "platform/physics/PhysicsMaterial2D.h"

namespace {

void tune(const std::shared_ptr<platform::PhysicsMaterial2D>& material, float friction, float bounciness) {
    if (!material) return;
    material->setFriction(friction);
    material->setBounciness(bounciness);
}

}  // namespace

void Adjustment::awake() {
    instance = this;
    LevelTuning::current = this;
}

void Adjustment::start() { setConfigure(); }

void Adjustment::onDestroy() {
    // Cleared only while it still points to this component, so a successor whose awake ran first
    // keeps its place.
    if (instance == this) instance = nullptr;
    if (LevelTuning::current == this) LevelTuning::current = nullptr;
}

void Adjustment::setConfigure() {
    tune(characterPhysicsMaterial2D, characterFriction, characterBounciness);
    tune(targetPhysicsMaterial2D, targetFriction, targetBounciness);
    tune(greenObstaclePhysicsMaterial2D, greenObstacleFriction, greenObstacleBounciness);
    tune(yellowObstaclePhysicsMaterial2D, yellowObstacleFriction, yellowObstacleBounciness);
    tune(linePhysicsMaterial2D, lineFriction, lineBounciness);
    if (!drawingManager) return;
    drawingManager->widthStart = lineThickness;
    drawingManager->widthEnd = lineThickness;
    drawingManager->massScale = lineMass;
}
