// The non-zero region of rings that may cross each other any number of times, filled band by band at a
// cost that the crossings do not drive. Pure geometry: depends only on platform/core/Math.h.
#pragma once

#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

// Convex quads (counter-clockwise, possibly with two corners on one point, not yet cleaned to the physics
// limits) filling the region where the rings' winding numbers, added up, are non-zero. The rings' box is
// cut into at most kMaxBands horizontal bands, at least kFinestBand tall when the box allows; each band
// is filled between the edges that bound the region on its middle line, and runs of bands between the
// same two edges make one quad. So every point farther than a band's height from every edge is covered
// exactly when it lies in the region. Costs O(n log n) plus the band crossings of the n edges, at most
// n * kMaxBands, whatever the rings' crossings.
inline constexpr int kMaxBands = 512;
inline constexpr float kFinestBand = 0.01f;

// The height of a band for rings spanning `height`.
float bandHeight(float height);

std::vector<std::vector<Vector2>> fillBands(std::span<const std::vector<Vector2>> rings);

}  // namespace platform
