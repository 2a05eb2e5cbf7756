// The play area: where a level's pieces live, inside its edges, in level space (the level root's frame).
// The play scene's edges frame it and the view fits it to the screen; both read these figures.
#pragma once

namespace PlayArea {

inline constexpr float kHalfWidth = 2.25f;
inline constexpr float kBottom = -3.65f;
inline constexpr float kTop = 5.2f;

}  // namespace PlayArea
