// How far convex pieces stray from an outline's non-zero region, measured by Clipper's own set
// operations, for geometry tests.
#pragma once

#include <cmath>
#include <polyclipping/clipper.hpp>
#include <vector>

#include "platform/core/Math.h"

namespace geometry_test {

inline ClipperLib::Path micrometrePath(const std::vector<platform::Vector2>& ring) {
    ClipperLib::Path path;
    for (platform::Vector2 p : ring) path.push_back({std::llround(p.x * 1e6), std::llround(p.y * 1e6)});
    return path;
}

// Area the pieces cover outside the outline's non-zero region or, with `missing`, the area of that
// region they leave open.
inline double regionDifference(const std::vector<std::vector<platform::Vector2>>& pieces,
                               const std::vector<platform::Vector2>& outline, bool missing) {
    ClipperLib::Clipper clipper;
    for (const auto& piece : pieces)
        clipper.AddPath(micrometrePath(piece), missing ? ClipperLib::ptClip : ClipperLib::ptSubject, true);
    clipper.AddPath(micrometrePath(outline), missing ? ClipperLib::ptSubject : ClipperLib::ptClip, true);
    ClipperLib::Paths result;
    clipper.Execute(ClipperLib::ctDifference, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    double total = 0.0;
    for (const auto& ring : result) total += ClipperLib::Area(ring);
    return total * 1e-12;
}

}  // namespace geometry_test
