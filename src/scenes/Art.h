// The game's flat-shape pictures and colours, made in code once per run and shared by the scenes.
#pragma once

#include <memory>

#include "platform/core/Math.h"

namespace platform {
class Sprite;
}

namespace Art {

// Ball, edges, target and the two obstacle kinds differ in lightness as well as hue, so they stay apart
// for players with a red-green colour-vision deficiency too (the palette test checks every pair): red and
// green fall together there, so the target is a mid green well below the yellow obstacles' lightness and
// the edges a deep red far below both, striped with a pale band so they read by pattern too. The green
// obstacles' blue is fixed by the obstacle itself.
inline constexpr platform::Color kPaper{0.96f, 0.95f, 0.91f, 1.0f};
// Beyond the edges, where a wide or very tall screen shows more than the play area.
inline constexpr platform::Color kOutside{0.80f, 0.81f, 0.80f, 1.0f};
inline constexpr platform::Color kBall{0.13f, 0.17f, 0.36f, 1.0f};
inline constexpr platform::Color kTarget{0.09f, 0.52f, 0.27f, 1.0f};
inline constexpr platform::Color kHint{0.35f, 0.35f, 0.40f, 0.85f};
inline constexpr platform::Color kEdge{0.36f, 0.03f, 0.06f, 1.0f};
// The edges' second stripe.
inline constexpr platform::Color kEdgeStripe{0.96f, 0.80f, 0.76f, 1.0f};
inline constexpr platform::Color kYellowObstacle{0.96f, 0.70f, 0.15f, 1.0f};
inline constexpr platform::Color kPolygonFill{1.0f, 1.0f, 1.0f, 1.0f};

// Unit-diameter white disc (1 world unit across); renderers tint it.
std::shared_ptr<platform::Sprite> disc();
// A white ring with a soft inner disc: the target.
std::shared_ptr<platform::Sprite> ring();
// A white unit square with sharp corners, for bars that stretch.
std::shared_ptr<platform::Sprite> square();
// A white unit square with rounded corners.
std::shared_ptr<platform::Sprite> box();
// The hint pen: a slanted pencil, tip at the pivot.
std::shared_ptr<platform::Sprite> pen();
// Warning stripes (the edges' red and their pale stripe, slanted) filling a bar of `size` world units, centred;
// one picture per size, kept for the run.
std::shared_ptr<platform::Sprite> hazard(platform::Vector2 size);
// A pin's marker: a dark disc with a light centre, in its own colours (unit diameter).
std::shared_ptr<platform::Sprite> pin();

}  // namespace Art
