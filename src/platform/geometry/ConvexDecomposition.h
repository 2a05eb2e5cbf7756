// Splits any closed outline a player can draw into convex pieces that a Box2D polygon accepts.
// Pure geometry: depends only on platform/core/Math.h, the band fill and the Clipper library (no Box2D
// headers).
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

// Limits of the physics engine's polygons, mirrored here without including it.
inline constexpr int kMaxPieceVertices = 8;
inline constexpr float kMinPieceVertexDistance = 0.005f;
// The square of that distance: smaller specks do nothing a physics engine could feel.
inline constexpr float kMinPieceArea = kMinPieceVertexDistance * kMinPieceVertexDistance;
// Outlines reaching farther than this from the origin are refused: float points there are too coarse
// for any shape, and the clipping library's integer range ends not far beyond.
inline constexpr float kMaxOutlineCoordinate = 1e6f;

// Convex pieces covering the region the outline encloses under the non-zero winding rule (so a
// ribbon that crosses itself stays filled, while the inside of a closed loop stays open). Every
// piece has 3..kMaxPieceVertices vertices, counter-clockwise, strictly convex, no two vertices
// closer than kMinPieceVertexDistance, at least that thick, and an area of at least kMinPieceArea;
// thinner slivers are dropped. An outline with a coordinate that is not finite or beyond
// kMaxOutlineCoordinate gives no pieces. Never throws.
// Cost: an outline of up to a thousand crossings is filled exactly (triangulated, cut where its
// triangulation fails) and its pieces do not overlap. One that crosses itself more often, has more
// than 2048 points after welding, has long edges all over its box (so that finding its crossings
// would cost more than filling it), or whose cuts would clip more than 4608 ring points in all, is
// filled by bands instead (BandFill.h): every point farther than a band's height (a 512th of the
// outline's height at the finest, coarser where its edges span too many bands) from the outline is
// still covered exactly when it lies in the region, and the pieces may overlap within that distance
// of a crossing. Either way an outline of up to 2048 points costs a few milliseconds at most.
std::vector<std::vector<Vector2>> decomposeOutline(std::span<const Vector2> outline);
// The same, unless the outline crosses itself more than `maxCrossings` times: then nothing, at a cost
// that the limit bounds rather than the crossings.
std::optional<std::vector<std::vector<Vector2>>> decomposeOutline(std::span<const Vector2> outline,
                                                                  std::size_t maxCrossings);

// The same for several rings at once: the region where their winding numbers, added up, are non-zero.
std::vector<std::vector<Vector2>> decomposeOutlines(std::span<const std::vector<Vector2>> rings);

// The same for a quad (two opposite edges may cross), at a small fixed cost.
std::vector<std::vector<Vector2>> decomposeQuad(std::span<const Vector2, 4> quad);

// The ring as a single piece when it is convex, within the 0.002 the decomposition allows, winds
// once, and meets the piece limits above; otherwise nothing.
std::optional<std::vector<Vector2>> convexPiece(std::span<const Vector2> ring);

// Signed area, positive for a counter-clockwise ring.
float polygonArea(std::span<const Vector2> ring);

}  // namespace platform
