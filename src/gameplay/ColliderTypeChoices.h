// The collider a finished stroke is built with: its outline polygon, or an edge chain through its points.
#pragma once

enum class ColliderTypeChoices { Polygon_Collider = 0, Edge_Collider = 1 };
