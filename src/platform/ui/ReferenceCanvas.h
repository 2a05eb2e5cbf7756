// The 1080 x 1920 reference canvas that interface layouts are authored in, fitted into the actual screen.
// Engine layer: depends on platform/core and ui/Rect only.
#pragma once

#include "platform/ui/Rect.h"

namespace platform::canvas {

inline constexpr float kReferenceWidth = 1080.0f;
inline constexpr float kReferenceHeight = 1920.0f;

// Uniform scale that keeps the whole canvas visible: it matches the width or the height, whichever is
// tighter. The canvas is centred on the other axis.
float scale(int screenWidth, int screenHeight);
// A rect in canvas units (origin bottom-left of the canvas) to screen pixels.
Rect toScreen(const Rect& canvasRect, int screenWidth, int screenHeight);

}  // namespace platform::canvas
