// The two kinds of obstacle: green ones stay put, yellow ones wake at the release.
#pragma once

enum class ObstacleType { Green = 0, Yellow = 1 };
