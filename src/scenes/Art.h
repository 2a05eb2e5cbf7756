// The game's flat-shape pictures and colours, made in code once per run and shared by the scenes.
#pragma once

#include <memory>

#include "platform/core/Math.h"

namespace platform {
class Sprite;
}

namespace Art {

inline constexpr platform::Color kPaper{0.96f, 0.95f, 0.91f, 1.0f};
inline constexpr platform::Color kBall{0.93f, 0.36f, 0.26f, 1.0f};
inline constexpr platform::Color kTarget{0.99f, 0.77f, 0.18f, 1.0f};
inline constexpr platform::Color kHint{0.35f, 0.35f, 0.40f, 0.85f};
inline constexpr platform::Color kEdge{0.86f, 0.36f, 0.33f, 1.0f};
inline constexpr platform::Color kYellowObstacle{0.96f, 0.66f, 0.13f, 1.0f};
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
// A pin's marker: a dark disc with a light centre, in its own colours (unit diameter).
std::shared_ptr<platform::Sprite> pin();

}  // namespace Art
