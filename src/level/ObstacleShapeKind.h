// One table entry per obstacle shape with everything that differs between shapes: its word in level
// files, the components it brings, its per-frame upkeep and how a level file sizes it. The level loader,
// the level builder and the obstacle's own shape switching all read the table, so a new shape is one
// entry (plus the reading of any level-file field of its own).
#pragma once

#include <string>
#include <string_view>

#include "level/LevelFile.h"
#include "level/ObstacleShape.h"

namespace platform {
class Collider2D;
class GameObject;
}  // namespace platform

class Obstacle;

struct ObstacleShapeKind {
    ObstacleShape shape;
    // The word in level files; empty for a shape that files cannot ask for.
    std::string_view name;
    // Painted by the collider fill rather than by a sprite renderer.
    bool filled;
    // Adds the renderer and the collider; returns the collider (null when the shape has none).
    platform::Collider2D* (*addComponents)(Obstacle& obstacle);
    // Removes the renderer side of what addComponents added; the caller removes the collider.
    void (*removeRenderer)(platform::GameObject& object);
    // Runs every frame while the object carries the shape; may be null.
    void (*update)(Obstacle& obstacle);
    // Sizes an obstacle built from a level file; `field` names it in error lines. May be null.
    void (*fit)(Obstacle& obstacle, const LevelData::Obstacle& data, const std::string& field);
};

const ObstacleShapeKind& obstacleShapeKind(ObstacleShape shape);
// Null when no shape has that word.
const ObstacleShapeKind* obstacleShapeNamed(std::string_view name);
// The words level files may use, comma separated, for error lines.
std::string obstacleShapeNames();
