// Outlines of the opaque islands of an alpha mask: polygon colliders from sprites, dashes of hint pictures.
// Pure geometry: depends only on platform/core/Math.h.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

// One closed counter-clockwise outline per 8-connected island of pixels with alpha >= threshold,
// its outer boundary only (holes are ignored). `alpha` holds width * height values row by row,
// row 0 at the bottom. Points are in pixels with the origin at the bottom-left corner of the
// picture, on pixel corners: a lone pixel at (0, 0) gives (0,0) (1,0) (1,1) (0,1). Outlines are
// simplified within `tolerance` pixels. Islands come in the order their first pixel is met when
// scanning rows from the bottom, each left to right.
std::vector<std::vector<Vector2>> traceIslands(std::span<const std::uint8_t> alpha, int width, int height,
                                               std::uint8_t threshold = 1, float tolerance = 0.5f);

}  // namespace platform
