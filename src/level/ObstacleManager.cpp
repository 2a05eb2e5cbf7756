#include "level/ObstacleManager.h"

ObstacleManager* ObstacleManager::instance = nullptr;

// No obstacle registers yet, so there is nothing to wake.
void ObstacleManager::activeObstacle(ObstacleType) {}
