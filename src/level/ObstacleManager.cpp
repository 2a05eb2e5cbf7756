/*
 * Bodies are switched here, not created, so an obstacle without a Rigidbody2D is still listed and
 * simply passed over in both calls.
 */
#include "level/ObstacleManager.h"

#include <algorithm>

#include "level/Obstacle.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"


void ObstacleManager::addObstacle(ObstacleType type, Obstacle& obstacle) {
    std::vector<platform::Handle<Obstacle>>& set = obstacles[type];
    // A second call for the same obstacle adds no second entry but still makes its body static
    // again.
    if (std::ranges::find(set, platform::Handle<Obstacle>(obstacle)) == set.end()) set.emplace_back(obstacle);
    if (auto* body = obstacle.gameObject().getComponent<platform::Rigidbody2D>())
        body->setBodyType(platform::Rigidbody2D::BodyType::Static);
}

void ObstacleManager::activeObstacle(ObstacleType type) {
    // find, unlike operator[], adds no empty list for an unregistered type.
    const auto found = obstacles.find(type);
    if (found == obstacles.end()) return;
    for (const platform::Handle<Obstacle>& obstacle : found->second) {
        if (!obstacle) continue;
        if (auto* body = obstacle->gameObject().getComponent<platform::Rigidbody2D>())
            body->setBodyType(platform::Rigidbody2D::BodyType::Dynamic);
    }
}
