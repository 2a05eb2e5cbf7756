// The non-zero region of rings that may cross each other any number of times, filled band by band at a
// cost that the crossings do not drive. Pure geometry: depends only on platform/core/Math.h.
#pragma once

#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

// Convex quads (counter-clockwise, possibly with two corners on one point, not yet cleaned to the physics
// limits) filling the region where the rings' winding numbers, added up, are non-zero. The rings' box is
// cut into horizontal bands, at most kMaxBands and at least kFinestBand tall where the box allows, and
// fewer where the edges would cross more than kMostBandCrossings middle lines in all; each band is filled
// between the edges that bound the region on its middle line, and runs of bands between the same two
// edges make one quad. So every point farther than bandHeight(rings) from every edge is covered exactly
// when it lies in the region. Costs O(n log n) plus that budget of crossings, whatever the rings'
// crossings of each other.
inline constexpr int kMaxBands = 512;
inline constexpr float kFinestBand = 0.01f;
inline constexpr double kMostBandCrossings = 50000.0;

// The height of the bands fillBands cuts these rings into; 0 for rings with no height.
float bandHeight(std::span<const std::vector<Vector2>> rings);

std::vector<std::vector<Vector2>> fillBands(std::span<const std::vector<Vector2>> rings);

}  // namespace platform
