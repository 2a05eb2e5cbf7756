/*
 * Draws a sprite or a plain shape into the element's laid-out rect, whole or partly filled. paint
 * settles the colour, the rect and a horizontal fill, then paintShape chooses the painter call,
 * which also covers radial fills. Changes of sprite or fill raise the look version, and look pairs
 * it with the texture's version so that a kept layer can tell when its copy is stale.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cassert>

namespace platform {
namespace {

void check(const ImageDef& def) {
    // paintShape tests the sprite first and would ignore any other shape.
    assert((!def.sprite || def.shape == ImageShape::Rect) && "a sprite image is drawn as its rect");
    // The rounded case in paintShape draws no sector, so a radial fill would come out whole.
    assert(!(def.shape == ImageShape::RoundedRect && def.fill == ImageFill::Radial) &&
           "a rounded rectangle cannot take a radial fill");
    assert(def.cornerRadius >= 0.0f && "corner radius must not be negative");
    assert(def.fillAmount >= 0.0f && def.fillAmount <= 1.0f && "fill amount must lie in 0..1");
    (void)def;
}

}  // namespace

Image::Image(const ImageDef& def) : def_(def) {
    check(def_);
    setColor(def_.color);
    setRaycastTarget(def_.raycastTarget);
}

void Image::setSprite(std::shared_ptr<Sprite> sprite, std::string picture) {
    def_.sprite = std::move(sprite);
    def_.picture = std::move(picture);
    check(def_);
    // Raised even when the same sprite is set again.
    lookChanged();
}

void Image::setFillAmount(float amount) {
    const float clamped = std::clamp(amount, 0.0f, 1.0f);
    // An unchanged amount must not make a kept layer look stale.
    if (clamped == def_.fillAmount) return;
    def_.fillAmount = clamped;
    lookChanged();
}

Graphic::Look Image::look() const {
    const Texture* texture = def_.sprite ? def_.sprite->texture().get() : nullptr;
    // The texture's version catches new pixels in a picture this image was not told about.
    return {Graphic::look().own, texture ? texture->version() : 0};
}

std::optional<Graphic::OpaqueShape> Image::opaqueShape() const {
    const RectTransform* rt = rectTransform();
    // Sprites may have transparent pixels, and fills and ellipses leave part of the rect
    // uncovered, so none of them can promise an opaque shape.
    if (!rt || def_.sprite || def_.fill != ImageFill::None || def_.shape == ImageShape::Ellipse) return std::nullopt;
    if (drawColor().a < 1.0f) return std::nullopt;
    // From canvas units to pixels: a radius of 16 at scale 2 is 32.
    const float radius = def_.shape == ImageShape::RoundedRect ? def_.cornerRadius * rt->map().scale.x : 0.0f;
    return OpaqueShape{rt->screenRect(), radius};
}

// Fits the sprite's proportions inside the rect, centred. A 200 x 100 sprite in a 300 x 300 rect
// becomes 300 x 150, moved down 75; in a 300 x 100 rect the height is too great, so it becomes 200
// x 100, moved right 50.
Rect Image::spriteRect(const Rect& rect) const {
    if (!def_.preserveAspect || !def_.sprite) return rect;
    const PixelRect px = def_.sprite->rect();
    const float aspect = static_cast<float>(px.width) / static_cast<float>(px.height);
    float w = rect.width;
    float h = w / aspect;
    if (h > rect.height) {
        h = rect.height;
        w = h * aspect;
    }
    return {rect.x + (rect.width - w) * 0.5f, rect.y + (rect.height - h) * 0.5f, w, h};
}

void Image::paint(PaintContext& context) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Color color = drawColor();
    if (color.a <= 0.0f) return;
    Painter& painter = context.painter;
    const Rect rect = spriteRect(rt->screenRect());
    if (def_.fill == ImageFill::Horizontal) {
        if (def_.fillAmount <= 0.0f) return;
        const float w = rect.width * def_.fillAmount;
        // A rect 200 wide at x = 0 with amount 0.25 shows 0 to 50, or 150 to 200 when filled from
        // the right.
        const Rect shown{def_.fillFromRight ? rect.right() - w : rect.x, rect.y, w, rect.height};
        // The shape is painted at full size under a narrower clip, so it is cut off rather than
        // squeezed. Intersecting keeps it within the element's own clip, which is put back
        // afterwards.
        painter.setClip(rt->clip().intersect(shown));
        paintShape(painter, rect, color);
        painter.setClip(rt->clip());
        return;
    }
    paintShape(painter, rect, color);
}

void Image::paintShape(Painter& painter, const Rect& rect, Color color) {
    const bool radial = def_.fill == ImageFill::Radial;
    RadialFill fill = def_.radial;
    // The amount in def_.radial is not used; fillAmount drives both kinds of fill.
    fill.amount = def_.fillAmount;
    if (def_.sprite) {
        const Texture& texture = *def_.sprite->texture();
        const PixelRect px = def_.sprite->rect();
        // Pixels become fractions of the texture: x = 64 in a texture 256 wide is 0.25. The casts
        // come first to avoid integer division.
        const TextureArea area{static_cast<float>(px.x) / texture.width(),
                               static_cast<float>(px.y) / texture.height(),
                               static_cast<float>(px.x + px.width) / texture.width(),
                               static_cast<float>(px.y + px.height) / texture.height()};
        if (radial)
            painter.fillSector(rect, fill, color, &texture, area);
        else
            painter.drawTexture(texture, rect, area, color);
        return;
    }
    switch (def_.shape) {
        case ImageShape::Rect:
            if (radial)
                painter.fillSector(rect, fill, color);
            else
                painter.fillRect(rect, color);
            return;
        case ImageShape::RoundedRect: {
            // The transform is not null here, since paint returns early without one.
            const float radius = def_.cornerRadius * rectTransform()->map().scale.x;
            painter.fillRoundedRect(rect, radius, color);
            return;
        }
        case ImageShape::Ellipse:
            if (radial) {
                painter.fillEllipseSector(rect, fill, color);
            } else {
                painter.fillEllipse(rect, color);
            }
            return;
    }
}

}  // namespace platform
