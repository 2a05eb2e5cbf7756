// Turns a dashed hint picture into one point per dash, ordered into a walk along the stroke.
#pragma once

#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace platform {
class SpriteRenderer;
}

class DashedHandler {
public:
    // World points, one per opaque island of the picture, in walking order.
    static std::vector<platform::Vector2> getDashedPositionFromSprite(platform::SpriteRenderer& sr);
    // World points, one per opaque island, in the outline generator's order.
    static std::vector<platform::Vector2> dashCentres(platform::SpriteRenderer& sr);
    // The walk alone, over dash centres in the outline generator's order.
    static std::vector<platform::Vector2> orderDashes(std::vector<platform::Vector2> remaining);
    static platform::Vector2 pathCenterPoint(std::span<const platform::Vector2> pathPoints);
    static float Dis(platform::Vector2 vector1, platform::Vector2 vector2);
    static float fixDegree(float degree);
};
