// A picture or a plain-coloured shape (rectangle, rounded rectangle, ellipse) filling its rect, tinted, with
// an optional horizontal or radial fill amount (bars, gauges, timers).
// Engine layer: depends on platform/render/Sprite and ui/Graphic.
#pragma once

#include <memory>
#include <string>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace platform {

enum class ImageShape { Rect, RoundedRect, Ellipse };
enum class ImageFill { None, Horizontal, Radial };

struct ImageDef {
    std::shared_ptr<Sprite> sprite = nullptr;  // null: a plain shape in `color`
    std::string picture = {};             // the file or resource name the sprite came from, reported to tools
    Color color{1.0f, 1.0f, 1.0f, 1.0f};  // the shape's colour, or the sprite's tint
    ImageShape shape = ImageShape::Rect;  // plain shapes only; a sprite is drawn as its rect
    float cornerRadius = 24.0f;           // canvas units, for RoundedRect
    bool preserveAspect = false;          // a sprite keeps its proportions, centred in the rect
    ImageFill fill = ImageFill::None;
    float fillAmount = 1.0f;     // 0..1
    bool fillFromRight = false;  // horizontal fills grow from the left edge unless set
    RadialFill radial = {};      // start and direction of radial fills (its amount is fillAmount)
    bool raycastTarget = true;   // catches the pointer (blocks the playing field below)
};

class Image : public Graphic {
public:
    // Asserts on a sprite with a shape other than Rect, a rounded rectangle with a radial fill, a negative
    // radius or a fill amount outside 0..1.
    explicit Image(const ImageDef& def = {});

    const std::shared_ptr<Sprite>& sprite() const { return def_.sprite; }
    const std::string& picture() const { return def_.picture; }
    void setSprite(std::shared_ptr<Sprite> sprite, std::string picture);
    float fillAmount() const { return def_.fillAmount; }
    // Clamped to 0..1.
    void setFillAmount(float amount);
    const ImageDef& def() const { return def_; }

    Look look() const override;
    std::optional<OpaqueShape> opaqueShape() const override;

protected:
    void paint(PaintContext& context) override;

private:
    void paintShape(Painter& painter, const Rect& rect, Color color);
    Rect spriteRect(const Rect& rect) const;

    ImageDef def_;
};

}  // namespace platform
