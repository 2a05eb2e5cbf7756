// Rasterises a hint stroke's polyline into a dashed picture whose separate opaque islands are the
// dashes, one every `period` world units along the line.
#pragma once

#include <memory>
#include <span>

#include "platform/core/Math.h"

namespace platform {
class Sprite;
}

struct DashedPicture {
    static constexpr float kPeriod = 0.1f;       // close to the drawn stroke's point spacing
    static constexpr float kDashLength = 0.02f;  // plus the round caps: 0.07 long, gaps of 0.03
    static constexpr float kThickness = 0.05f;
    static constexpr float kPixelsPerUnit = 200.0f;
    // What the level loader lets a polyline be: the picture's memory grows with the square of its extent,
    // the walk over its dashes with their number.
    static constexpr double kMaxExtent = 10.0;
    static constexpr double kMaxDashes = 1000.0;

    std::shared_ptr<platform::Sprite> sprite;
    platform::Vector2 centre;  // where the picture's pivot goes, in the polyline's space
};

// The polyline must keep within kMaxExtent on both axes; asserts otherwise.
DashedPicture makeDashedPicture(std::span<const platform::Vector2> polyline);
