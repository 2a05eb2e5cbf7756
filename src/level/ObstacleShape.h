// The shapes an obstacle can take; each brings its own renderer and collider.
#pragma once

enum class ObstacleShape { None = 0, Square = 1, Circle = 2, Polygon = 3, Custom = 4 };
