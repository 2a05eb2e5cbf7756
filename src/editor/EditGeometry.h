// The editor's geometry in level space: what a point touches, where the handles of a piece sit, what a
// handle's drag makes of the piece, and the grid's snap. Plain functions over the level's data.
#pragma once

#include <optional>
#include <vector>

#include "editor/LevelDocument.h"
#include "platform/core/Math.h"

namespace EditGeometry {

inline constexpr float kGrid = 0.25f;
// Pieces stay within the play area and a little beyond, where the edges begin.
inline constexpr float kSmallest = 0.1f;
inline constexpr float kLargest = 6.0f;
// Within this of a point (a pin, the ball, a handle) a finger counts as on it.
inline constexpr float kReach = 0.3f;

float snap(float value, bool grid, float step = kGrid);
// On the grid (when on) and within the play area, where a piece may be put.
platform::Vector2 snap(platform::Vector2 point, bool grid);

// Half the extent of an obstacle in its own frame (before its angle), for its outline and handles.
// `pictureHalf` is the custom picture's half size, which the data does not hold.
platform::Vector2 halfExtent(const LevelData::Obstacle& obstacle, platform::Vector2 pictureHalf);
bool obstacleContains(const LevelData::Obstacle& obstacle, platform::Vector2 pictureHalf, platform::Vector2 point);

// The frontmost piece at `point` (pins, then the ball and the target, then obstacles from the last drawn,
// then hint strokes); None when nothing is there. `pictureHalves[i]` is obstacle i's picture half size
// (zero for the shapes that have none; missing ones count as zero).
LevelDocument::Selection pick(const LevelData& level, platform::Vector2 point,
                              const std::vector<platform::Vector2>& pictureHalves);

enum class Handle { None, Rotate, Resize };
struct Handles {
    platform::Vector2 rotate;
    std::optional<platform::Vector2> resize;  // none for a custom picture, whose size is its picture's
};
Handles handlesOf(const LevelData::Obstacle& obstacle, platform::Vector2 pictureHalf);

// The obstacle's angle (degrees) that points its rotate handle at `point`; 15-degree steps on the grid.
float rotationTowards(const LevelData::Obstacle& obstacle, platform::Vector2 point, bool grid);
// The obstacle resized so its resize handle follows `point`, from `before` (its shape at the drag's start).
void resizeTowards(LevelData::Obstacle& obstacle, const LevelData::Obstacle& before, platform::Vector2 point,
                   bool grid);

float distanceToPolyline(const std::vector<platform::Vector2>& points, platform::Vector2 point);

}  // namespace EditGeometry
