/*
 * Computes the colour to draw with; until rect_ is set, the inherited alpha counts as 1.
 */
#include "platform/ui/Graphic.h"

namespace platform {

Color Graphic::drawColor() const {
    const float alpha = rect_ ? rect_->inheritedAlpha() : 1.0f;
    return {color_.r * stateTint_.r, color_.g * stateTint_.g, color_.b * stateTint_.b,
            color_.a * stateTint_.a * alpha};
}

}  // namespace platform
