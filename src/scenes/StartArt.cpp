/*
 * Paints the start menus' glyphs as alpha masks. A shape function takes a point in a square from
 * -1 to 1 and returns its signed distance to the outline, negative inside; draw samples it at the
 * pixel centres and turns the distance into coverage. The public functions hand the process-wide
 * picture cache a key and a painter for it to call, so each glyph needs a key of its own.
 */
#include "scenes/StartArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/PictureCache.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace StartArt {
namespace {

constexpr int kSize = 128;

float segment(float x, float y, float ax, float ay, float bx, float by) {
    const float dx = bx - ax;
    const float dy = by - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(x - ax - t * dx, y - ay - t * dy);
}

// Signed distance to a box with centre c, half sizes h and corner radius r; the half sizes include
// the rounding. On the lock body's right edge, x = 0.6 gives qx = 0.6 - 0.6 + 0.1 = 0.1, and 0.1 -
// r is 0.
float box(float x, float y, float cx, float cy, float hx, float hy, float r) {
    const float qx = std::abs(x - cx) - hx + r;
    const float qy = std::abs(y - cy) - hy + r;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

// A five-pointed star: inside when the point lies within the polygon of its ten corners.
float starShape(float x, float y) {
    constexpr int kCorners = 10;
    float inside = 1.0f;
    float nearest = 1e9f;
    float px[kCorners];
    float py[kCorners];
    for (int i = 0; i < kCorners; ++i) {
        // Corners lie 36 degrees apart, starting straight up; even ones are the tips at 0.95, odd
        // ones the notches at 0.42.
        const float a = std::numbers::pi_v<float> * (0.5f + static_cast<float>(i) / 5.0f);
        const float r = i % 2 ? 0.42f : 0.95f;
        px[i] = r * std::cos(a);
        py[i] = r * std::sin(a) - 0.04f;
    }
    for (int i = 0, j = kCorners - 1; i < kCorners; j = i++) {
        nearest = std::min(nearest, segment(x, y, px[j], py[j], px[i], py[i]));
        // Even-odd rule: each edge crossed to the right of the point flips the sign, so an odd
        // count ends negative, meaning inside. The first test also rules out level edges, which
        // would divide by zero.
        if ((py[i] > y) != (py[j] > y) && x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i])
            inside = -inside;
    }
    return inside * nearest;
}

// A padlock: body with a keyhole cut out, and the shackle's arch and arms.
float lockShape(float x, float y) {
    const float body = box(x, y, 0.0f, -0.3f, 0.6f, 0.45f, 0.1f);
    float shackle = 1e9f;
    // Arch and arms agree at y = 0.15, where hypot(x, 0) is |x|, so the join has no step. The arms
    // run on down to -0.1, behind the body whose top is at 0.15, which hides their cut ends.
    if (y >= 0.15f)
        shackle = std::abs(std::hypot(x, y - 0.15f) - 0.36f) - 0.1f;
    else if (y > -0.1f)
        shackle = std::abs(std::abs(x) - 0.36f) - 0.1f;
    const float keyhole =
        std::min(std::hypot(x, y + 0.22f) - 0.1f, box(x, y, 0.0f, -0.38f, 0.04f, 0.12f, 0.0f));
    // min joins two shapes and max with a negated one cuts it away. At the keyhole's centre (0,
    // -0.22) the body gives -0.37 and the keyhole -0.1, so the result is 0.1: outside, hence
    // clear.
    return std::max(std::min(body, shackle), -keyhole);
}

float tickShape(float x, float y) {
    return std::min(segment(x, y, -0.6f, 0.02f, -0.18f, -0.42f), segment(x, y, -0.18f, -0.42f, 0.64f, 0.5f)) -
           0.13f;
}

float menuShape(float x, float y) {
    float d = 1e9f;
    for (float row : {-0.45f, 0.0f, 0.45f}) d = std::min(d, segment(x, y, -0.6f, row, 0.6f, row) - 0.1f);
    return d;
}

float backShape(float x, float y) {
    return std::min(segment(x, y, 0.25f, 0.6f, -0.35f, 0.0f), segment(x, y, -0.35f, 0.0f, 0.25f, -0.6f)) -
           0.12f;
}

std::shared_ptr<platform::Sprite> draw(float (*shape)(float, float)) {
    auto texture = std::make_shared<platform::Texture>(kSize, kSize);
    const float pixel = 2.0f / kSize;
    for (int py = 0; py < kSize; ++py)
        for (int px = 0; px < kSize; ++px) {
            const float x = (static_cast<float>(px) + 0.5f) * pixel - 1.0f;
            const float y = (static_cast<float>(py) + 0.5f) * pixel - 1.0f;
            // Dividing by the pixel's size gives the distance in pixels, and the edge fades over
            // one of them: half a pixel inside gives 1, on the outline 0.5, half a pixel outside
            // 0.
            const float cover = std::clamp(0.5f - shape(x, y) / pixel, 0.0f, 1.0f);
            texture->setPixel(px, py, {1.0f, 1.0f, 1.0f, cover});
        }
    return platform::Sprite::fromTexture(texture, {0.5f, 0.5f}, kSize);
}

}  // namespace

std::shared_ptr<platform::Sprite> star() {
    return platform::PictureCache::process().painted("start/star", [] { return draw(starShape); });
}
std::shared_ptr<platform::Sprite> lock() {
    return platform::PictureCache::process().painted("start/lock", [] { return draw(lockShape); });
}
std::shared_ptr<platform::Sprite> tick() {
    return platform::PictureCache::process().painted("start/tick", [] { return draw(tickShape); });
}
std::shared_ptr<platform::Sprite> menu() {
    return platform::PictureCache::process().painted("start/menu", [] { return draw(menuShape); });
}
std::shared_ptr<platform::Sprite> back() {
    return platform::PictureCache::process().painted("start/back", [] { return draw(backShape); });
}

}  // namespace StartArt
