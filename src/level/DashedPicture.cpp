/*
 * Spaces dashes evenly along a polyline and paints them as white round-capped strokes into a
 * transparent texture cut to the line's bounds plus a margin. layOutDashes turns the line into
 * short segments through along, and makeDashedPicture then fills the pixels near each segment,
 * using distanceToSegment for soft edges. Pixel (0, 0) lies at the low corner of those bounds, so
 * pixel and world positions differ by that corner and the pixel density. The polyline needs at
 * least one point, because its first one seeds the bounds.
 */
#include "level/DashedPicture.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace {

struct Dash {
    platform::Vector2 a;
    platform::Vector2 b;
};

// Walks the line, taking each segment's length off the distance until the rest falls inside one.
// On (0,0), (1,0), (1,1) a distance of 1.5 leaves 0.5 for the second segment and gives (1, 0.5).
// Distances past the end stop at the last point.
platform::Vector2 along(std::span<const platform::Vector2> line, float distance) {
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const float segment = platform::Vector2::distance(line[i], line[i + 1]);
        if (distance <= segment || i + 2 == line.size()) {
            // Repeated points make a zero-length segment, where t stays 0 instead of dividing by
            // zero.
            const float t = segment > 0.0f ? std::min(distance / segment, 1.0f) : 0.0f;
            return line[i] + (line[i + 1] - line[i]) * t;
        }
        distance -= segment;
    }
    return line.empty() ? platform::Vector2{} : line.back();
}

std::vector<Dash> layOutDashes(std::span<const platform::Vector2> line) {
    float length = 0.0f;
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
        length += platform::Vector2::distance(line[i], line[i + 1]);
    std::vector<Dash> dashes;
    // The step is stretched so that the first and last dashes are centred on the line's ends: a
    // length of 1.05 gives 11 dashes 0.105 apart. A line shorter than one period still gets one
    // dash.
    const int count = std::max(1, static_cast<int>(std::floor(length / DashedPicture::kPeriod)) + 1);
    const float step = count > 1 ? length / static_cast<float>(count - 1) : 0.0f;
    for (int k = 0; k < count; ++k) {
        const float centre = step * static_cast<float>(k);
        const float half = DashedPicture::kDashLength * 0.5f;
        dashes.push_back(
            {along(line, std::max(0.0f, centre - half)), along(line, std::min(length, centre + half))});
    }
    return dashes;
}

float distanceToSegment(platform::Vector2 p, const Dash& d) {
    const platform::Vector2 ab = d.b - d.a;
    const float lengthSquared = platform::Vector2::dot(ab, ab);
    // Clamping t measures from the nearest end once p is beyond the segment, which is what rounds
    // the caps.
    const float t = lengthSquared > 0.0f
                        ? std::clamp(platform::Vector2::dot(p - d.a, ab) / lengthSquared, 0.0f, 1.0f)
                        : 0.0f;
    return platform::Vector2::distance(p, d.a + ab * t);
}

}  // namespace

DashedPicture makeDashedPicture(std::span<const platform::Vector2> polyline) {
    const std::vector<Dash> dashes = layOutDashes(polyline);
    platform::Vector2 lo = polyline.front();
    platform::Vector2 hi = polyline.front();
    for (platform::Vector2 p : polyline) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Wider than the stroke's radius, so caps stay inside the picture, and a perfectly horizontal
    // or vertical line still gets a texture with some thickness.
    const float margin = DashedPicture::kThickness * 2.0f;
    lo -= {margin, margin};
    hi += {margin, margin};
    const float ppu = DashedPicture::kPixelsPerUnit;
    // In double: a float product of a huge extent would overflow the int it becomes.
    const double maxSide = (DashedPicture::kMaxExtent + 2.0 * margin) * ppu + 1.0;
    const double widthPixels = std::ceil((static_cast<double>(hi.x) - lo.x) * ppu);
    const double heightPixels = std::ceil((static_cast<double>(hi.y) - lo.y) * ppu);
    assert(widthPixels <= maxSide && heightPixels <= maxSide && "hint polyline beyond kMaxExtent");
    const int width = static_cast<int>(std::min(widthPixels, maxSide));
    const int height = static_cast<int>(std::min(heightPixels, maxSide));
    auto texture = std::make_shared<platform::Texture>(width, height, platform::Color{0, 0, 0, 0});
    const float radius = DashedPicture::kThickness * 0.5f;
    const float pixel = 1.0f / ppu;
    for (const Dash& dash : dashes) {
        const int x0 =
            std::max(0, static_cast<int>((std::min(dash.a.x, dash.b.x) - radius - lo.x) * ppu) - 1);
        const int x1 =
            std::min(width - 1, static_cast<int>((std::max(dash.a.x, dash.b.x) + radius - lo.x) * ppu) + 1);
        const int y0 =
            std::max(0, static_cast<int>((std::min(dash.a.y, dash.b.y) - radius - lo.y) * ppu) - 1);
        const int y1 =
            std::min(height - 1, static_cast<int>((std::max(dash.a.y, dash.b.y) + radius - lo.y) * ppu) + 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const platform::Vector2 p{lo.x + (static_cast<float>(x) + 0.5f) * pixel,
                                          lo.y + (static_cast<float>(y) + 0.5f) * pixel};
                // Coverage is 0.5 exactly on the stroke's edge, and reaches 1 half a pixel inside
                // it and 0 half a pixel outside.
                const float coverage =
                    std::clamp((radius - distanceToSegment(p, dash)) * ppu + 0.5f, 0.0f, 1.0f);
                if (coverage <= 0.0f) continue;
                const platform::Color old = texture->getPixel(x, y);
                texture->setPixel(x, y, {1.0f, 1.0f, 1.0f, std::max(old.a, coverage)});
            }
    }
    const platform::Vector2 centre = (lo + hi) * 0.5f;
    // The texture size was rounded up, so the pivot is not simply one half: 40.5 pixels of extent
    // in a 41 pixel texture put it at about 0.494.
    const platform::Vector2 pivot{(centre.x - lo.x) * ppu / static_cast<float>(width),
                                  (centre.y - lo.y) * ppu / static_cast<float>(height)};
    return {platform::Sprite::fromTexture(texture, pivot, ppu), centre};
}
