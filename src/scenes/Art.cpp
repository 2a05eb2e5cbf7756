/*
 * Paints the game's simple shapes in code, pixel by pixel, and hands them out as sprites. Each
 * public function gives the process-wide picture cache a key and a function that paints the
 * picture, so a new shape needs a key of its own. Most shapes are a small formula from a point in
 * -1..1 to an alpha or a colour, which a shared loop runs over a square texture. The hazard bar
 * has its own loop, because its texture follows the size asked for.
 */
#include "scenes/Art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/render/PictureCache.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace Art {
namespace {

// With as many pixels per unit as the texture has across, these sprites are exactly one world unit
// wide and high.
constexpr int kSize = 128;
constexpr float kPixelsPerUnit = 128.0f;

using Shade = float (*)(float x, float y);            // x, y in -1..1; returns alpha
using Paint = platform::Color (*)(float x, float y);  // x, y in -1..1

// Paints white everywhere and puts the shape in the alpha alone. The formula is a plain function
// pointer, so a lambda passed here cannot capture anything.
std::shared_ptr<platform::Sprite> paint(Shade shade, platform::Vector2 pivot = {0.5f, 0.5f}) {
    auto texture = std::make_shared<platform::Texture>(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Samples at the pixel's centre, which keeps shapes symmetric: the first column gives
            // -0.992 and the last 0.992.
            const float u = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
            const float v = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
            texture->setPixel(x, y, {1.0f, 1.0f, 1.0f, std::clamp(shade(u, v), 0.0f, 1.0f)});
        }
    return platform::Sprite::fromTexture(texture, pivot, kPixelsPerUnit);
}

// As paint(), but the formula gives the whole colour, nothing is clamped and the pivot is always
// the centre.
std::shared_ptr<platform::Sprite> paintColored(Paint paint) {
    auto texture = std::make_shared<platform::Texture>(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
            const float v = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
            texture->setPixel(x, y, paint(u, v));
        }
    return platform::Sprite::fromTexture(texture, {0.5f, 0.5f}, kPixelsPerUnit);
}

// Anti-aliased edge: 1 inside, 0 outside, over about one pixel.
float edge(float signedDistance) { return std::clamp(0.5f - signedDistance * kSize * 0.5f, 0.0f, 1.0f); }

}  // namespace

std::shared_ptr<platform::Sprite> disc() {
    return platform::PictureCache::process().painted("art/disc", [] {
        return paint([](float x, float y) { return edge(std::hypot(x, y) - 1.0f); });
    });
}

std::shared_ptr<platform::Sprite> ring() {
    return platform::PictureCache::process().painted("art/ring", [] {
        return paint([](float x, float y) {
            const float r = std::hypot(x, y);
            // A full band from radius 0.72 to 1 around a fainter disc of radius 0.5, with a clear
            // gap between. At r = 0.85 the alpha is 1, at 0.6 it is 0 and at 0.3 it is 0.45.
            const float outer = edge(r - 1.0f) * (1.0f - edge(r - 0.72f));
            return std::max(outer, 0.45f * edge(r - 0.5f));
        });
    });
}

std::shared_ptr<platform::Sprite> square() {
    return platform::PictureCache::process().painted("art/square", [] {
        return paint([](float, float) { return 1.0f; });
    });
}

std::shared_ptr<platform::Sprite> box() {
    return platform::PictureCache::process().painted("art/box", [] {
        return paint([](float x, float y) {
            const float corner = 0.12f;
            // Distance past the inner square that ends at 0.88; both parts are 0 inside it. Only
            // the corners get rounded: at (1, 1) the distance is 0.17 - 0.12 = 0.05, about three
            // pixels outside, while the straight sides stay opaque to the last pixel.
            const float dx = std::max(std::abs(x) - (1.0f - corner), 0.0f);
            const float dy = std::max(std::abs(y) - (1.0f - corner), 0.0f);
            return edge(std::hypot(dx, dy) - corner);
        });
    });
}

// The pivot is the corner where the tip lies, so placing the sprite places the pencil's point.
std::shared_ptr<platform::Sprite> pen() {
    return platform::PictureCache::process().painted("art/pen", [] {
        return paint(
            [](float x, float y) {
                // A pencil along the diagonal from the tip (-1, -1) up to the right.
                const float along = (x + y + 2.0f) / 2.8284f;
                const float across = std::abs(x - y) / 1.4142f;
                // The tip widens evenly and meets the shaft without a step, as 0.5 * 0.26 = 0.13.
                // At along = 0.25 the half width is 0.065.
                const float halfWidth = along < 0.5f ? along * 0.26f : 0.13f;
                return edge(across - halfWidth) * edge(along - 1.9f);
            },
            {0.0f, 0.0f});
    });
}

std::shared_ptr<platform::Sprite> hazard(platform::Vector2 size) {
    constexpr float kHazardPixelsPerUnit = 160.0f;
    constexpr float kPeriod = 0.24f;  // world units between two red stripes, along the bar
    char key[64];
    // %a writes the floats exactly, so two sizes share a picture only when they are equal; rounded
    // decimals could mix up close ones.
    std::snprintf(key, sizeof key, "art/hazard/%a/%a", size.x, size.y);
    return platform::PictureCache::process().painted(key, [size] {
        // At least one pixel, even for a bar too thin to round up to one. A bar of 1.5 x 0.25
        // units gets 240 x 40 pixels.
        const int width = std::max(1, static_cast<int>(std::lround(size.x * kHazardPixelsPerUnit)));
        const int height = std::max(1, static_cast<int>(std::lround(size.y * kHazardPixelsPerUnit)));
        auto texture = std::make_shared<platform::Texture>(width, height);
        const float period = kPeriod * kHazardPixelsPerUnit;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // x + y is constant along a diagonal, which slants the stripes. The period is 38.4
                // pixels: a sum of 10 gives phase 0.26 and kEdge, a sum of 30 gives 0.78 and
                // kEdgeStripe.
                const float phase = std::fmod(static_cast<float>(x + y), period) / period;
                texture->setPixel(x, y, phase < 0.5f ? kEdge : kEdgeStripe);
            }
        return platform::Sprite::fromTexture(texture, {0.5f, 0.5f}, kHazardPixelsPerUnit);
    });
}

std::shared_ptr<platform::Sprite> pin() {
    return platform::PictureCache::process().painted("art/pin", [] {
        // Needs two greys, so the colour carries the inner spot (0.95 within radius 0.38, 0.22
        // around it) and the alpha only the round outline.
        return paintColored([](float x, float y) {
            const float r = std::hypot(x, y);
            const float light = edge(r - 0.38f);
            const float dark = 0.22f;
            const float shade = dark + (0.95f - dark) * light;
            return platform::Color{shade, shade, shade, edge(r - 1.0f)};
        });
    });
}

}  // namespace Art
