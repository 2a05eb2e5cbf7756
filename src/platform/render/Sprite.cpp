/*
 * Builds sprites over shared textures and answers geometric questions about them in world units.
 * The factories end in fromTexture, which covers the whole texture; circle and roundedBox first
 * paint one through coverageTexture, while loadPng takes its pixels from the process-wide cache.
 * The constructor checks the rectangle and scale once, by assertion only, and the later methods
 * rely on both: size and localMin divide by the scale, and outlines indexes the texture through
 * the rectangle without further checks.
 */
#include "platform/render/Sprite.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "platform/geometry/OutlineTracer.h"
#include "platform/render/PictureCache.h"

namespace platform {
namespace {

// White picture whose alpha is the coverage of a shape given by its signed distance (pixels, negative
// inside) at each pixel centre.
template <class SignedDistance>
std::shared_ptr<Texture> coverageTexture(int width, int height, SignedDistance distance) {
    auto texture = std::make_shared<Texture>(width, height);
    std::span<std::uint8_t> bytes = texture->pixels();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Fades linearly over one pixel around the edge: a centre exactly on it has distance
            // 0, so coverage 0.5 and alpha 128, while half a pixel further in or out gives 255 or
            // 0.
            const float coverage = std::clamp(0.5f - distance(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
            std::uint8_t* p = &bytes[(static_cast<std::size_t>(y) * width + x) * Texture::kBytesPerPixel];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
        }
    return texture;
}

}  // namespace

Sprite::Sprite(std::shared_ptr<Texture> texture, PixelRect rect, Vector2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {
    assert(texture_ && "a sprite needs a texture");
    assert(rect.x >= 0 && rect.y >= 0 && rect.width > 0 && rect.height > 0 &&
           rect.x + rect.width <= texture_->width() && rect.y + rect.height <= texture_->height() &&
           "sprite rectangle outside its texture");
    assert(pixelsPerUnit > 0.0f && "pixelsPerUnit must be positive");
}

std::shared_ptr<Sprite> Sprite::fromTexture(std::shared_ptr<Texture> texture, Vector2 pivot,
                                            float pixelsPerUnit) {
    assert(texture && "a sprite needs a texture");
    // Measured before the move, which leaves `texture` empty.
    const PixelRect whole{0, 0, texture->width(), texture->height()};
    return std::make_shared<Sprite>(std::move(texture), whole, pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::loadPng(const std::filesystem::path& path, float pixelsPerUnit) {
    std::shared_ptr<Texture> texture = PictureCache::process().decoded(path);
    // Must leave here on failure, since fromTexture dereferences the texture.
    if (!texture) return nullptr;
    return fromTexture(std::move(texture), {0.5f, 0.5f}, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::circle(int diameterPx, float pixelsPerUnit) {
    assert(diameterPx > 0 && "a circle needs a positive diameter");
    const float radius = diameterPx * 0.5f;
    auto texture = coverageTexture(diameterPx, diameterPx, [radius](float x, float y) {
        return std::hypot(x - radius, y - radius) - radius;
    });
    return fromTexture(std::move(texture), {0.5f, 0.5f}, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::roundedBox(int widthPx, int heightPx, float radiusPx, float pixelsPerUnit) {
    assert(widthPx > 0 && heightPx > 0 && "a box needs a positive size");
    const float halfW = widthPx * 0.5f;
    const float halfH = heightPx * 0.5f;
    // A radius above half the shorter side would make the inner box below negative; 20 x 10 with
    // radius 50 gets r = 5, a capsule.
    const float r = std::clamp(radiusPx, 0.0f, std::min(halfW, halfH));
    auto texture = coverageTexture(widthPx, heightPx, [=](float x, float y) {
        // Distance to an inner box shrunk by r, then reduced by r to round the corners. For 8 x 8
        // with r = 2, the corner pixel (0.5, 0.5) has qx = qy = 1.5, so distance 2.12 - 2 = 0.12
        // and alpha 97.
        const float qx = std::abs(x - halfW) - (halfW - r);
        const float qy = std::abs(y - halfH) - (halfH - r);
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - r;
    });
    return fromTexture(std::move(texture), {0.5f, 0.5f}, pixelsPerUnit);
}

Vector2 Sprite::size() const {
    return {static_cast<float>(rect_.width) / pixelsPerUnit_,
            static_cast<float>(rect_.height) / pixelsPerUnit_};
}

Vector2 Sprite::localMin() const {
    const Vector2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y};
}

std::vector<std::vector<Vector2>> Sprite::outlines(std::uint8_t alphaThreshold) const {
    const std::span<const std::uint8_t> source = std::as_const(*texture_).pixels();
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(rect_.width) * rect_.height);
    for (int y = 0; y < rect_.height; ++y)
        for (int x = 0; x < rect_.width; ++x) {
            // Rows step by the full texture width, while `alpha` is packed to the rectangle's own
            // width, so neighbouring pictures in the texture stay out of the tracing.
            const std::size_t at = static_cast<std::size_t>(rect_.y + y) * texture_->width() + rect_.x + x;
            alpha[static_cast<std::size_t>(y) * rect_.width + x] = source[at * Texture::kBytesPerPixel + 3];
        }
    std::vector<std::vector<Vector2>> result = traceIslands(alpha, rect_.width, rect_.height, alphaThreshold);
    // The pivot in rectangle pixels, subtracted before scaling: with a centred pivot, 100 x 100
    // pixels and 100 pixels per unit, point (100, 100) becomes (0.5, 0.5).
    const Vector2 origin{pivot_.x * rect_.width, pivot_.y * rect_.height};
    for (auto& outline : result)
        for (Vector2& p : outline) p = (p - origin) / pixelsPerUnit_;
    return result;
}

}  // namespace platform
