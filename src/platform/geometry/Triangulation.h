// Ear-clipping triangulation of polygon outlines, for filled meshes and convex decomposition.
// Pure geometry: depends only on platform/core/Math.h.
#pragma once

#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

// Triangles of a polygon given in path order, three indices each into `points`, every triangle
// wound clockwise (x right, y up) whatever the input winding. A simple polygon of n >= 3 points
// gives exactly n - 2 triangles (collinear or repeated points give zero-area ones). Fewer than
// 3 points give none; an outline that cannot be clipped completely (self-crossing) gives a
// partial result.
std::vector<int> triangulate(std::span<const Vector2> points);

// Same for a polygon with holes: `points` holds the outer ring, then each hole ring;
// `holeStarts` lists the index where each hole begins, ascending. Windings are free.
std::vector<int> triangulate(std::span<const Vector2> points, std::span<const int> holeStarts);

}  // namespace platform
