/*
 * Draws flat shapes and pictures with direct SDL calls, and radial sectors as triangles collected
 * in the Renderer's batch. Direct draws, and changes of clip, target or batch texture, flush that
 * batch first, so things appear in call order. Positions arrive in screen pixels with y up;
 * toOutput turns them into pixels of the current target. Rounded corners and ellipses are cut from
 * disc textures cached by diameter and colour: begin() advances the frame count that dates them,
 * and end() flushes before it drops those long unused.
 */
#include "platform/ui/Painter.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/render/Renderer.h"

namespace platform {
namespace {

// Circles not drawn for this many frames are dropped; an animated corner radius makes new sizes.
constexpr std::uint64_t kCircleLifeFrames = 300;
// Larger shapes still draw: they stretch a disc of this size.
constexpr int kMaxCircleDiameter = 2048;
constexpr int kCircleMargin = 1;

// A disc of `diameter` pixels in colour `rgb` (0xRRGGBB) inside one transparent pixel on every side: SDL's
// software triangles sample half a texel off, and the margin keeps that from cutting the disc's edge.
std::unique_ptr<Texture> makeCircle(int diameter, std::uint32_t rgb) {
    const int size = diameter + 2 * kCircleMargin;
    auto texture = std::make_unique<Texture>(size, size);
    std::span<std::uint8_t> bytes = texture->pixels();
    const float centre = size * 0.5f;
    const float radius = diameter * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Signed distance from the pixel's centre to the disc's edge, negative inside. Alpha
            // falls from 255 at d = -0.5 to 0 at d = 0.5, so a pixel centred on the edge gets 128.
            const float d = std::hypot(x + 0.5f - centre, y + 0.5f - centre) - radius;
            std::uint8_t* p = &bytes[(static_cast<std::size_t>(y) * size + x) * Texture::kBytesPerPixel];
            // The colour is written even where alpha is 0, so that filtering at the edge mixes in
            // no foreign colour.
            p[0] = static_cast<std::uint8_t>(rgb >> 16);
            p[1] = static_cast<std::uint8_t>(rgb >> 8);
            p[2] = static_cast<std::uint8_t>(rgb);
            p[3] = static_cast<std::uint8_t>(std::lround(std::clamp(0.5f - d, 0.0f, 1.0f) * 255.0f));
        }
    return texture;
}

// The part of a circle texture of `diameter` between fractions `low` and `high` of the disc (0..1 each way).
TextureArea discArea(int diameter, Vector2 low, Vector2 high) {
    // For diameter 10 the texture is 12 wide, and the lower left quarter spans 1/12 to 6/12 each
    // way, which drawTexture turns into the 5 x 5 texels at column 1, row 6 from the top.
    const float size = static_cast<float>(diameter + 2 * kCircleMargin);
    const float m = kCircleMargin / size;
    const float d = diameter / size;
    return {m + low.x * d, m + low.y * d, m + high.x * d, m + high.y * d};
}

// A tint that keeps a picture's own colours and applies `color`'s alpha.
Color alphaOnly(Color color) { return {1.0f, 1.0f, 1.0f, color.a}; }

// Where the ray from the rect's centre at `radians` leaves the rect.
Vector2 boundaryAt(const Rect& rect, float radians) {
    const Vector2 c = rect.center();
    const float dx = std::cos(radians);
    const float dy = std::sin(radians);
    const float hw = rect.width * 0.5f;
    const float hh = rect.height * 0.5f;
    // Distance along the ray to the vertical sides, then to the horizontal ones; the nearer is the
    // exit. A ray parallel to a pair of sides never meets them, hence infinity. In a 200 x 100
    // rect at 45 degrees, tx is 141.4 and ty 70.7, so the ray leaves at (50, 50) from the centre.
    const float tx = std::abs(dx) > 1e-6f ? hw / std::abs(dx) : INFINITY;
    const float ty = std::abs(dy) > 1e-6f ? hh / std::abs(dy) : INFINITY;
    const float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

std::uint32_t packedRgb(Color color) {
    const SDL_Color c = Renderer::toSdl(color);
    return static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
}

void sectorOutline(const Rect& rect, const RadialFill& fill, std::vector<Vector2>& out) {
    out.clear();
    const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    // An empty outline means nothing to draw; fillSector tests for it.
    if (amount <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
    const float sweep = amount * 2.0f * kPi;
    const float dir = fill.clockwise ? -1.0f : 1.0f;
    const float start = fill.startDegrees * kPi / 180.0f;
    out.push_back(rect.center());
    out.push_back(boundaryAt(rect, start));
    // The corners the sweep passes, in sweep order.
    float corners[4];
    int count = 0;
    const float hw = rect.width * 0.5f;
    const float hh = rect.height * 0.5f;
    for (const Vector2 corner : {Vector2{hw, hh}, Vector2{-hw, hh}, Vector2{-hw, -hh}, Vector2{hw, -hh}}) {
        // How far into the sweep this corner lies, wrapped to 0..2 pi. A quarter turn clockwise
        // from the top of a square meets only the top right corner, at pi/4, so the outline is
        // centre, top middle, top right corner, right middle.
        float along = std::fmod(dir * (std::atan2(corner.y, corner.x) - start), 2.0f * kPi);
        if (along < 0.0f) along += 2.0f * kPi;
        // Corners at either end of the sweep are left out, because boundaryAt already puts a point
        // there.
        if (along > 1e-5f && along < sweep - 1e-5f) corners[count++] = along;
    }
    // The corners were tested counter-clockwise from the top right, but the sweep may start
    // anywhere and run either way, so they are sorted by distance along it.
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && corners[j] < corners[j - 1]; --j) std::swap(corners[j], corners[j - 1]);
    const Vector2 c = rect.center();
    for (int i = 0; i < count; ++i) {
        const float a = start + dir * corners[i];
        // The signs of cosine and sine pick the corner, which gives its exact position without
        // another ray.
        out.push_back({c.x + (std::cos(a) >= 0 ? hw : -hw), c.y + (std::sin(a) >= 0 ? hh : -hh)});
    }
    out.push_back(boundaryAt(rect, start + dir * sweep));
}

void Painter::begin(Renderer& renderer) {
    renderer_ = &renderer;
    // The last frame's texture may have been a circle that end() dropped, so use() must not
    // compare against it.
    batchTexture_ = nullptr;
    ++frame_;
    // The difference of two mapped points cancels any offset of the mapping. The lower bound keeps
    // snapRoundedRect from dividing by zero.
    outputScale_ = std::max(1e-3f, renderer.screenToPixel({1.0f, 0.0f}).x - renderer.screenToPixel({}).x);
    origin_ = {0, 0};
    SDL_RenderSetClipRect(renderer.sdl(), nullptr);
}

void Painter::end() {
    if (!renderer_) return;
    // Must come before renderer_ is cleared, as flush() does nothing without one, and before
    // evictCircles(), as the batch may still refer to a cached circle.
    flush();
    SDL_RenderSetClipRect(renderer_->sdl(), nullptr);
    renderer_ = nullptr;
    evictCircles();
}

void Painter::setClip(const Rect& screen) {
    // Triangles already batched belong under the old clip.
    flush();
    const SDL_FPoint low = toOutput({screen.x, screen.top()});
    const SDL_FPoint high = toOutput({screen.right(), screen.y});
    const int x0 = static_cast<int>(std::lround(low.x));
    const int y0 = static_cast<int>(std::lround(low.y));
    // Both edges are rounded and the size taken between them, so clips that share an edge meet on
    // the same pixel: edges at 10.4 and 20.6 give x 10 and width 11.
    const SDL_Rect r{x0, y0, std::max(0, static_cast<int>(std::lround(high.x)) - x0),
                     std::max(0, static_cast<int>(std::lround(high.y)) - y0)};
    SDL_RenderSetClipRect(renderer_->sdl(), &r);
}

SDL_FPoint Painter::toOutput(Vector2 screen) const {
    const Vector2 p = renderer_->screenToPixel(screen);
    return {p.x - static_cast<float>(origin_.x), p.y - static_cast<float>(origin_.y)};
}

void Painter::setTarget(SDL_Texture* target, SDL_Point origin) {
    if (!renderer_) return;
    // What is batched so far belongs to the old target and uses its origin.
    flush();
    SDL_SetRenderTarget(renderer_->sdl(), target);
    origin_ = target ? origin : SDL_Point{0, 0};
    // Switching either way drops the clip, so a caller that needs one sets it again afterwards.
    SDL_RenderSetClipRect(renderer_->sdl(), nullptr);
}

void Painter::clearTarget(Color color) {
    if (!renderer_) return;
    flush();
    const SDL_Color c = Renderer::toSdl(color);
    SDL_SetRenderDrawColor(renderer_->sdl(), c.r, c.g, c.b, c.a);
    // SDL's clear ignores the clip and the blend mode, so alpha is stored as given.
    SDL_RenderClear(renderer_->sdl());
}

void Painter::copyLayer(SDL_Texture* layer, const SDL_Rect& area, SDL_Point at, bool blend) {
    if (!renderer_ || area.w <= 0 || area.h <= 0) return;
    flush();
    SDL_SetTextureBlendMode(layer, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    // `at` is relative to the output, so a current target that starts elsewhere needs its origin
    // taken off. The size is that of the source, a 1:1 copy.
    const SDL_Rect target{at.x - origin_.x, at.y - origin_.y, area.w, area.h};
    SDL_RenderCopy(renderer_->sdl(), layer, &area, &target);
}

Painter::Snapped Painter::snapRoundedRect(const Rect& screen, float radius) const {
    // Every piece on whole output pixels, so the corners and the bands meet without seams.
    const float s = outputScale_;
    // Rounds in output pixels and converts back: at scale 1.5, 10.2 becomes 15.3, then 15, and
    // returns 10.
    const auto snap = [s](float v) { return std::round(v * s) / s; };
    Snapped out{snap(screen.x), snap(screen.y), snap(screen.right()), snap(screen.top()), 0.0f, 0};
    // Clamped against the snapped sides rather than the requested ones, since the bands are built
    // from the snapped edges.
    out.radius = snap(std::clamp(radius, 0.0f, std::min(out.x1 - out.x0, out.y1 - out.y0) * 0.5f));
    out.diameter = std::clamp(static_cast<int>(std::lround(2.0f * out.radius * s)), 0, kMaxCircleDiameter);
    return out;
}

PixelRoundedRect Painter::roundedRectPixels(const Rect& screen, float radius) const {
    if (!renderer_) return {};
    const Snapped r = snapRoundedRect(screen, radius);
    // Uses screenToPixel and not toOutput, so the answer is the place on the output even while a
    // layer is the target.
    const Vector2 topLeft = renderer_->screenToPixel({r.x0, r.y1});
    const Vector2 bottomRight = renderer_->screenToPixel({r.x1, r.y0});
    const int x0 = static_cast<int>(std::lround(topLeft.x));
    const int y0 = static_cast<int>(std::lround(topLeft.y));
    const SDL_Rect rect{x0, y0, static_cast<int>(std::lround(bottomRight.x)) - x0,
                        static_cast<int>(std::lround(bottomRight.y)) - y0};
    // The same threshold at which fillRoundedRect falls back to square corners.
    return {rect, r.diameter < 2 ? 0 : static_cast<int>(std::lround(r.radius * outputScale_))};
}

void Painter::use(const Texture* texture) {
    // The batch holds triangles of one texture at a time; null stands for flat colour.
    if (texture == batchTexture_) return;
    flush();
    batchTexture_ = texture;
}

void Painter::flush() {
    if (!renderer_) return;
    renderer_->flush(batchTexture_);
}

void Painter::fillRect(const Rect& screen, Color color) {
    if (!renderer_ || screen.width <= 0.0f || screen.height <= 0.0f || color.a <= 0.0f) return;
    flush();
    // SDL fills rectangles directly, many times faster than the same area as software triangles.
    const SDL_FPoint topLeft = toOutput({screen.x, screen.top()});
    const SDL_FPoint bottomRight = toOutput({screen.right(), screen.y});
    const SDL_FRect area{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    const SDL_Color c = Renderer::toSdl(color);
    // Translucent fills are offered to the renderer first; SDL blends them when it declines.
    if (c.a < 255 && renderer_->blendFill(area, c)) return;
    SDL_SetRenderDrawColor(renderer_->sdl(), c.r, c.g, c.b, c.a);
    // An opaque fill is a plain store, no blend per pixel.
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_->sdl(), SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer_->sdl(), &area);
    // Blending is restored because translucent fills rely on it and set no mode themselves.
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_->sdl(), SDL_BLENDMODE_BLEND);
}

void Painter::drawTexture(const Texture& texture, const Rect& screen, const TextureArea& area, Color tint) {
    if (!renderer_ || screen.width <= 0.0f || screen.height <= 0.0f || tint.a <= 0.0f) return;
    flush();
    SDL_Texture* sdl = renderer_->sdlTexture(texture);
    if (!sdl) return;
    // A plain copy: SDL's software triangles sample textures half a texel off, which cuts the last row and
    // column of a picture and frays anti-aliased edges; its copies are exact at 1:1 and filtered when scaled.
    const float w = static_cast<float>(texture.width());
    const float h = static_cast<float>(texture.height());
    // Texture areas count v from the bottom row while SDL counts rows from the top, so the source
    // starts at 1 - v1.
    const SDL_Rect source{static_cast<int>(std::lround(area.u0 * w)),
                          static_cast<int>(std::lround((1.0f - area.v1) * h)),
                          static_cast<int>(std::lround((area.u1 - area.u0) * w)),
                          static_cast<int>(std::lround((area.v1 - area.v0) * h))};
    const SDL_FPoint topLeft = toOutput({screen.x, screen.top()});
    const SDL_FPoint bottomRight = toOutput({screen.right(), screen.y});
    const SDL_FRect target{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    const SDL_Color c = Renderer::toSdl(tint);
    SDL_SetTextureColorMod(sdl, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(sdl, c.a);
    SDL_RenderCopyF(renderer_->sdl(), sdl, &source, &target);
    // The tint is state of the SDL texture itself, so it is reset for whoever draws the texture
    // next.
    SDL_SetTextureColorMod(sdl, 255, 255, 255);
    SDL_SetTextureAlphaMod(sdl, 255);
}

void Painter::fillRoundedRect(const Rect& screen, float radius, Color color) {
    if (!renderer_ || screen.width <= 0.0f || screen.height <= 0.0f || color.a <= 0.0f) return;
    const auto [x0, y0, x1, y1, r, diameter] = snapRoundedRect(screen, radius);
    // Too small to cut corners from; the snapped edges are kept.
    if (diameter < 2) {
        fillRect({x0, y0, x1 - x0, y1 - y0}, color);
        return;
    }
    // The cross of three flat bands, then the four corners cut from one circle. SDL fills cost per row as
    // much as per pixel, so the full-width band takes the tall middle.
    fillRect({x0, y0 + r, x1 - x0, y1 - y0 - 2 * r}, color);
    // The bottom and top bands stop short of the corners, so no pixel of a translucent shape is
    // blended twice. When the radius is half the height, the middle band has no height and
    // fillRect skips it.
    fillRect({x0 + r, y0, x1 - x0 - 2 * r, r}, color);
    fillRect({x0 + r, y1 - r, x1 - x0 - 2 * r, r}, color);
    // The reference stays valid through the four draws, since circles are erased only from end().
    const Texture& disc = circle(diameter, color);
    const Color alpha = alphaOnly(color);
    drawTexture(disc, {x0, y0, r, r}, discArea(diameter, {0.0f, 0.0f}, {0.5f, 0.5f}), alpha);
    drawTexture(disc, {x1 - r, y0, r, r}, discArea(diameter, {0.5f, 0.0f}, {1.0f, 0.5f}), alpha);
    drawTexture(disc, {x1 - r, y1 - r, r, r}, discArea(diameter, {0.5f, 0.5f}, {1.0f, 1.0f}), alpha);
    drawTexture(disc, {x0, y1 - r, r, r}, discArea(diameter, {0.0f, 0.5f}, {0.5f, 1.0f}), alpha);
}

void Painter::fillEllipse(const Rect& screen, Color color) {
    if (!renderer_ || screen.width <= 0.0f || screen.height <= 0.0f) return;
    // Sized by the longer side, so below the cap the disc is only squeezed along the shorter one:
    // 100 x 40 at scale 1.5 uses a disc of 150.
    const float longer = std::max(screen.width, screen.height) * outputScale_;
    const int diameter = std::clamp(static_cast<int>(std::lround(longer)), 2, kMaxCircleDiameter);
    drawTexture(circle(diameter, color), screen, discArea(diameter, {0.0f, 0.0f}, {1.0f, 1.0f}),
                alphaOnly(color));
}

void Painter::fillEllipseSector(const Rect& screen, const RadialFill& fill, Color color) {
    if (!renderer_ || screen.width <= 0.0f || screen.height <= 0.0f) return;
    const float longer = std::max(screen.width, screen.height) * outputScale_;
    const int diameter = std::clamp(static_cast<int>(std::lround(longer)), 2, kMaxCircleDiameter);
    // The sector is cut from the whole rect; the disc's transparent surroundings make it round.
    fillSector(screen, fill, alphaOnly(color), &circle(diameter, color),
               discArea(diameter, {0.0f, 0.0f}, {1.0f, 1.0f}));
}

void Painter::fillSector(const Rect& screen, const RadialFill& fill, Color color, const Texture* texture,
                         const TextureArea& area) {
    if (!renderer_ || color.a <= 0.0f) return;
    sectorOutline(screen, fill, outline_);
    if (outline_.size() < 3) return;
    use(texture);
    std::vector<SDL_Vertex>& v = renderer_->batchVertices();
    std::vector<int>& idx = renderer_->batchIndices();
    // The batch may already hold earlier sectors, so indices count from here.
    const int base = static_cast<int>(v.size());
    const SDL_Color c = Renderer::toSdl(color);
    for (const Vector2 p : outline_) {
        // A point's fraction across the rect picks its texel. The outline is empty for a rect
        // without width or height, so neither division is by zero.
        const float fu = (p.x - screen.x) / screen.width;
        const float fv = (p.y - screen.y) / screen.height;
        v.push_back({toOutput(p), c, {lerp(area.u0, area.u1, fu), 1.0f - lerp(area.v0, area.v1, fv)}});
    }
    // A fan around the centre: four points give the triangles 0 1 2 and 0 2 3.
    for (int i = 1; i + 1 < static_cast<int>(outline_.size()); ++i)
        idx.insert(idx.end(), {base, base + i, base + i + 1});
}

const Texture& Painter::circle(int diameterPx, Color color) {
    assert(diameterPx > 0 && "a circle needs a positive diameter");
    const std::uint32_t rgb = packedRgb(color);
    // A missing key inserts an empty entry, filled on the next line. Alpha is not in the key, so a
    // fading shape keeps reusing one disc.
    CachedCircle& cached = circles_[{diameterPx, rgb}];
    if (!cached.texture) cached.texture = makeCircle(diameterPx, rgb);
    cached.lastUsed = frame_;
    return *cached.texture;
}

void Painter::evictCircles() {
    // The scan runs only every 60th frame, so a disc can outlive its limit a little: last used in
    // frame 10, it goes in frame 360.
    if (frame_ % 60 != 0) return;
    std::erase_if(circles_,
                  [this](const auto& entry) { return frame_ - entry.second.lastUsed > kCircleLifeFrames; });
}

}  // namespace platform
