// An obstacle that stays static for the whole level.
#pragma once

#include "level/Obstacle.h"

class GreenObstacle : public Obstacle {};
