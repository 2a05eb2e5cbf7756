// Base of the interface elements that draw (images, texts): a colour, the rect its RectTransform was laid
// out at, and the hook the UI system's draw pass calls in hierarchy order.
// Engine layer: depends on ui/UIElement, ui/RectTransform and ui/Painter.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/ui/Painter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIElement.h"

namespace platform {

class TextRasterizer;

// What the draw pass hands each graphic.
struct PaintContext {
    Painter& painter;
    TextRasterizer& text;
};

class Graphic : public UIElement {
public:
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    // Multiplies the colour; widgets set it for their looks (a pressed button's tint).
    void setStateTint(Color tint) { stateTint_ = tint; }
    // The colour to draw with: colour x state tint, alpha also x the inherited alpha.
    Color drawColor() const;

    // The RectTransform on the same object; null until the first layout pass reached it.
    RectTransform* rectTransform() const { return rect_; }

    // Changes whenever the graphic's look changes other than by its rect, colour or tint (which kept layers
    // compare themselves): a new string, picture, fill or font size, or new pixels of its picture.
    struct Look {
        std::uint64_t own = 0;
        std::uint64_t picture = 0;
        bool operator==(const Look&) const = default;
    };
    virtual Look look() const { return {lookVersion_, 0}; }

    // The shape it covers completely with its colour as last laid out, in screen pixels, when it is an
    // opaque rectangle (radius 0) or rounded rectangle: a kept layer copies that part without blending.
    struct OpaqueShape {
        Rect rect;
        float radius = 0.0f;
    };
    virtual std::optional<OpaqueShape> opaqueShape() const { return std::nullopt; }

protected:
    friend class UISystem;
    // Runs in the draw pass, after the world, with the painter's clip set to the element's clip. It must not
    // create, destroy or reorder objects.
    virtual void paint(PaintContext& context) = 0;
    void lookChanged() { ++lookVersion_; }

private:
    RectTransform* rect_ = nullptr;
    Color color_{1.0f, 1.0f, 1.0f, 1.0f};
    Color stateTint_{1.0f, 1.0f, 1.0f, 1.0f};
    std::uint64_t lookVersion_ = 0;
};

}  // namespace platform
