/*
 * Fits the reference canvas into a screen of any shape with one scale for both axes and centres
 * what is left over. On 1080 x 2400 the scale is min(1, 1.25) = 1, with 240 pixels below and
 * above.
 */
#include "platform/ui/ReferenceCanvas.h"

#include <algorithm>

namespace platform::canvas {

float scale(int screenWidth, int screenHeight) {
    return std::min(static_cast<float>(screenWidth) / kReferenceWidth,
                    static_cast<float>(screenHeight) / kReferenceHeight);
}

Rect toScreen(const Rect& canvasRect, int screenWidth, int screenHeight) {
    const float s = scale(screenWidth, screenHeight);
    const float offsetX = (static_cast<float>(screenWidth) - kReferenceWidth * s) * 0.5f;
    const float offsetY = (static_cast<float>(screenHeight) - kReferenceHeight * s) * 0.5f;
    return {offsetX + canvasRect.x * s, offsetY + canvasRect.y * s, canvasRect.width * s,
            canvasRect.height * s};
}

}  // namespace platform::canvas
