#include "level/YellowObstacle.h"

#include <algorithm>

#include "level/LevelTuning.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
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

// Reads the area the collider gives (what auto mass would derive) and touches the body's mass data
// only when the wanted mass differs from what the body has: once at the start, again when the shape or
// the tuning changes.
void YellowObstacle::setMass() {
    if (!rigidbody2D || !LevelTuning::current) return;
    float area = 0.0f;
    for (const platform::Collider2D* collider : rigidbody2D->attachedColliders()) area += collider->area();
    const float areaMass = std::max(area, platform::Rigidbody2D::kMinMass);
    const float wanted =
        std::max(areaMass * LevelTuning::current->yellowObstacleMass, platform::Rigidbody2D::kMinMass);
    if (rigidbody2D->useAutoMass()) rigidbody2D->setUseAutoMass(false);
    if (rigidbody2D->mass() != wanted) rigidbody2D->setMass(wanted);
}

void YellowObstacle::setAngularDrag() {
    if (!rigidbody2D || !LevelTuning::current) return;
    if (rigidbody2D->angularDrag() != LevelTuning::current->yellowAngularDrag)
        rigidbody2D->setAngularDrag(LevelTuning::current->yellowAngularDrag);
}
