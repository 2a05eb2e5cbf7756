/*
 * Draws a string from one kept picture, which is stretched, recoloured and faded as the element
 * changes. The setters store a changed value and call lookChanged(); the rendering waits for
 * paint(), which compares the wanted settings with rendered_, renders again where they differ, has
 * shade() bring the pixels to the current colour and places the result in the rect.
 */
#include "platform/ui/Text.h"

#include <cassert>
#include <cmath>

namespace platform {

Text::Text(const TextDef& def) : def_(def) {
    assert(def_.fontSize > 0.0f && "font size must be positive");
    setColor(def_.color);
    setRaycastTarget(def_.raycastTarget);
}

void Text::setText(std::string text) {
    if (text == def_.text) return;
    def_.text = std::move(text);
    lookChanged();
}

void Text::setFontSize(float size) {
    assert(size > 0.0f && "font size must be positive");
    if (size == def_.fontSize) return;
    def_.fontSize = size;
    lookChanged();
}

void Text::setBold(bool bold) {
    if (bold == def_.bold) return;
    def_.bold = bold;
    lookChanged();
}

void Text::paint(PaintContext& context) {
    const RectTransform* rt = rectTransform();
    if (!rt || def_.text.empty()) return;
    const Color color = drawColor();
    if (color.a <= 0.0f) return;
    Painter& painter = context.painter;
    // Pixels at the canvas's own scale: an element's scale animation does not rasterise again.
    const float toPixels = rt->canvasScale() * painter.outputScale();
    const Rect& rect = rt->screenRect();
    // The element's own scale without the canvas's: a map scale of 1.0 on a canvas scale of 0.5
    // gives 2. The zero test avoids a division by zero.
    const float elementScale = rt->canvasScale() > 0.0f ? rt->map().scale.x / rt->canvasScale() : 1.0f;
    int wrapWidth = 0;
    // Dividing by the element's scale keeps the wrap width, and so the line breaks, steady during
    // a scale animation. At least 1, because 0 would mean no wrapping.
    if (def_.wrap && elementScale > 0.0f)
        wrapWidth = std::max(1, static_cast<int>(rect.width / elementScale * painter.outputScale()));
    const int pixelSize = static_cast<int>(std::lround(def_.fontSize * toPixels));
    // Field by field, so an unchanged text costs no string copy.
    if (rendered_.text != def_.text || rendered_.pixelSize != pixelSize || rendered_.bold != def_.bold ||
        rendered_.wrapWidth != wrapWidth || rendered_.align != def_.align) {
        rendered_ = {def_.text, pixelSize, def_.bold, wrapWidth, def_.align};
        picture_ = context.text.render(rendered_.text, pixelSize, def_.bold, wrapWidth, def_.align);
        // A fresh picture is white, so the remembered colour must go back to white or shade()
        // could skip a recolouring it needs.
        shadedRgb_ = 0xFFFFFF;
    }
    if (!picture_) return;
    shade(packedRgb(color));
    // The picture's size in screen pixels, with the element's scale.
    const float w = picture_->width() / painter.outputScale() * elementScale;
    const float h = picture_->height() / painter.outputScale() * elementScale;
    float x = rect.x;
    if (def_.align == TextAlign::Center) x = rect.x + (rect.width - w) * 0.5f;
    if (def_.align == TextAlign::Right) x = rect.right() - w;
    float y = rect.y;
    if (def_.verticalAlign == VerticalAlign::Middle) y = rect.y + (rect.height - h) * 0.5f;
    if (def_.verticalAlign == VerticalAlign::Top) y = rect.top() - h;
    // Snapping is left out while the element is scaled, where rounding would turn a smooth
    // movement into steps.
    if (elementScale == 1.0f) {
        // Whole output pixels keep the glyphs sharp.
        const float s = painter.outputScale();
        x = std::round(x * s) / s;
        y = std::round(y * s) / s;
    }
    // The pixels already carry the colour, so the tint is white and brings only the alpha.
    painter.drawTexture(*picture_, {x, y, w, h}, {}, {1.0f, 1.0f, 1.0f, color.a});
}

void Text::shade(std::uint32_t rgb) {
    if (rgb == shadedRgb_) return;
    shadedRgb_ = rgb;
    const auto r = static_cast<std::uint8_t>(rgb >> 16);
    const auto g = static_cast<std::uint8_t>(rgb >> 8);
    const auto b = static_cast<std::uint8_t>(rgb);
    const std::span<std::uint8_t> bytes = picture_->pixels();
    // The fourth byte of each pixel, its coverage, is left alone, so the picture can be recoloured
    // any number of times.
    for (std::size_t i = 0; i < bytes.size(); i += Texture::kBytesPerPixel) {
        bytes[i] = r;
        bytes[i + 1] = g;
        bytes[i + 2] = b;
    }
}

}  // namespace platform
