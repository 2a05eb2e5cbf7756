#include "platform/render/SpriteRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/Affine2.h"
#include "platform/render/Renderer.h"

namespace platform {

void SpriteRenderer::draw(Renderer& renderer) {
    if (!sprite_) return;
    const Affine2 toPixel = renderer.worldToPixel().after(Affine2::of(transform()));
    const Vector2 low = sprite_->localMin();
    const Vector2 high = low + sprite_->size();
    const Texture& texture = *sprite_->texture();
    const PixelRect r = sprite_->rect();
    const float u0 = static_cast<float>(r.x) / texture.width();
    const float u1 = static_cast<float>(r.x + r.width) / texture.width();
    // SDL textures hold the rows top-down (see Renderer::sdlTexture).
    const float v0 = 1.0f - static_cast<float>(r.y) / texture.height();
    const float v1 = 1.0f - static_cast<float>(r.y + r.height) / texture.height();
    const SDL_Color tint = Renderer::toSdl(color_);

    // Upright and unmirrored: a plain copy, the software renderer's fast path.
    const bool upright = toPixel.axisX.y == 0.0f && toPixel.axisY.x == 0.0f && toPixel.axisX.x > 0.0f &&
                         toPixel.axisY.y < 0.0f && !flipX_ && !flipY_;
    if (upright) {
        const Vector2 topLeft = toPixel.apply({low.x, high.y});
        const Vector2 bottomRight = toPixel.apply({high.x, low.y});
        renderer.copy(texture, r,
                      SDL_FRect{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y},
                      tint);
        return;
    }

    // Corners counter-clockwise from the lower left; flipping mirrors the local corner, not the picture.
    const Vector2 corners[4] = {{low.x, low.y}, {high.x, low.y}, {high.x, high.y}, {low.x, high.y}};
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v0, v0, v1, v1};
    std::vector<SDL_Vertex>& vertices = renderer.batchVertices();
    for (int i = 0; i < 4; ++i) {
        const Vector2 local{flipX_ ? -corners[i].x : corners[i].x, flipY_ ? -corners[i].y : corners[i].y};
        const Vector2 p = toPixel.apply(local);
        vertices.push_back({{p.x, p.y}, tint, {us[i], vs[i]}});
    }
    // SDL turns an axis-aligned two-triangle quad into a rectangle copy, which its software renderer gets
    // wrong for some corner orders (lost quarter turns, sheared bands); a fan around the centre is always
    // drawn as true triangles.
    const Vector2 centre = toPixel.apply(Vector2{(low.x + high.x) * 0.5f * (flipX_ ? -1.0f : 1.0f),
                                                 (low.y + high.y) * 0.5f * (flipY_ ? -1.0f : 1.0f)});
    vertices.push_back({{centre.x, centre.y}, tint, {(u0 + u1) * 0.5f, (v0 + v1) * 0.5f}});
    std::vector<int>& indices = renderer.batchIndices();
    indices.insert(indices.end(), {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0});
    renderer.flush(&texture);
}

}  // namespace platform
