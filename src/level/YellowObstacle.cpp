#include "level/YellowObstacle.h"

#include "gameplay/Adjustment.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"

void YellowObstacle::awake() { rigidbody2D = gameObject().getComponent<platform::Rigidbody2D>(); }

void YellowObstacle::UpdateOnEditor() {
    Obstacle::UpdateOnEditor();
    config();
}

void YellowObstacle::config() {
    if (shape == ObstacleShape::None) return;
    setMass();
    setAngularDrag();
}

void YellowObstacle::setMass() {
    if (!rigidbody2D || !Adjustment::instance) return;
    rigidbody2D->setUseAutoMass(true);
    const float areaMass = rigidbody2D->mass();
    rigidbody2D->setUseAutoMass(false);
    rigidbody2D->setMass(areaMass * Adjustment::instance->yellowObstacleMass);
}

void YellowObstacle::setAngularDrag() {
    if (!rigidbody2D || !Adjustment::instance) return;
    rigidbody2D->setAngularDrag(Adjustment::instance->yellowAngularDrag);
}
