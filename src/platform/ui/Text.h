// A string drawn in its rect with the game's font: size in canvas units, colour, bold, alignment, wrapping.
// It keeps its rasterised picture and renders again only when the string, the size in pixels, the weight or
// the wrap width changed: a new colour repaints the kept picture's pixels (drawing a picture in its own
// colour is about three times cheaper in software than tinting it), alpha is a tint, and a scale
// animation stretches the same picture.
// Engine layer: depends on ui/Graphic and ui/TextRasterizer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextRasterizer.h"

namespace platform {

enum class VerticalAlign { Top, Middle, Bottom };

struct TextDef {
    std::string text = {};
    float fontSize = 48.0f;  // canvas units (line height of the font's em)
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool bold = false;
    TextAlign align = TextAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    bool wrap = false;           // break lines at the rect's width
    bool raycastTarget = false;  // labels let the pointer through to what is below
};

class Text : public Graphic {
public:
    // Asserts on a font size that is not positive.
    explicit Text(const TextDef& def = {});

    const std::string& text() const { return def_.text; }
    // Cheap when the string is the same; a changed string renders once, at the next draw.
    void setText(std::string text);
    float fontSize() const { return def_.fontSize; }
    void setFontSize(float size);
    void setBold(bool bold);
    const TextDef& def() const { return def_; }

protected:
    void paint(PaintContext& context) override;

private:
    struct Key {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        int wrapWidth = 0;
        TextAlign align = TextAlign::Left;
    };

    // Gives the picture's pixels the colour `rgb` (0xRRGGBB), keeping their coverage.
    void shade(std::uint32_t rgb);

    TextDef def_;
    Key rendered_;
    std::optional<Texture> picture_;
    std::uint32_t shadedRgb_ = 0xFFFFFF;  // the rasteriser's white
};

}  // namespace platform
