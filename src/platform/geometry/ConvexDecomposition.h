// Splits any closed outline a player can draw into convex pieces that a Box2D polygon accepts.
// Pure geometry: depends only on platform/core/Math.h and the Clipper library (no Box2D headers).
#pragma once

#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

// Limits of the physics engine's polygons, mirrored here without including it.
inline constexpr int kMaxPieceVertices = 8;
inline constexpr float kMinPieceVertexDistance = 0.005f;

// Convex pieces covering the region the outline encloses under the non-zero winding rule (so a
// ribbon that crosses itself stays filled, while the inside of a closed loop stays open). Every
// piece has 3..kMaxPieceVertices vertices, counter-clockwise, strictly convex, no two vertices
// closer than kMinPieceVertexDistance, and a clearly positive area; slivers thinner than that
// distance are dropped.
std::vector<std::vector<Vector2>> decomposeOutline(std::span<const Vector2> outline);

// Signed area, positive for a counter-clockwise ring.
float polygonArea(std::span<const Vector2> ring);

}  // namespace platform
