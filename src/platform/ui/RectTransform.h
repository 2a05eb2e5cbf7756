// Where an interface element sits: anchors and pivot in its parent's rect, a size and a position in canvas
// units (the 1080 x 1920 reference), a visual scale and a group alpha that its subtree inherits.
// Engine layer: depends on platform/core and ui/Rect only. The UI system's layout pass writes the results.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace platform {

class Graphic;
class LayerCache;
class LayoutGroup;
class UIElement;

// The authored placement of an element. Anchors and pivot are fractions of the parent rect (0, 0 = bottom
// left); `size` is added to the span between the anchors, so stretched anchors with size 0 fill that span.
struct RectDef {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 size{100.0f, 100.0f};
    Vector2 position{0.0f, 0.0f};  // of the pivot, from the point the pivot picks between the anchors
    Vector2 scale{1.0f, 1.0f};     // about the pivot, for the element and its subtree; layout ignores it
    float alpha = 1.0f;            // multiplies the alpha of the element and its subtree
    bool clipChildren = false;     // the subtree draws and catches the pointer only inside this rect
    // Draw the subtree from a kept picture of it while nothing in it changes (see LayerCache): for a still
    // panel whose own opaque image covers its rect. Ignored inside another kept subtree.
    bool keepLayer = false;

    // Fills the parent, inset by `inset` canvas units on every side.
    static RectDef fill(float inset = 0.0f);
    // Anchored at one point of the parent (pivot there too): anchored({0.5f, 1.0f}, {1080, 160}) is a bar at
    // the top centre; `position` moves it from there.
    static RectDef anchored(Vector2 anchor, Vector2 size, Vector2 position = {});
    // A band across the parent's full width along its top (edge 1) or bottom (edge 0).
    static RectDef horizontalBand(float edge, float height, float offset = 0.0f);
};

// An axis-aligned map from an element's local canvas units to screen pixels.
struct ScreenMap {
    Vector2 offset{0.0f, 0.0f};
    Vector2 scale{1.0f, 1.0f};

    constexpr Vector2 apply(Vector2 p) const { return {offset.x + p.x * scale.x, offset.y + p.y * scale.y}; }
    constexpr Rect apply(const Rect& r) const {
        return {offset.x + r.x * scale.x, offset.y + r.y * scale.y, r.width * scale.x, r.height * scale.y};
    }
    // This map after scaling by `s` about `pivot` (local units).
    constexpr ScreenMap scaledAbout(Vector2 pivot, Vector2 s) const {
        return {apply(Vector2{pivot.x * (1.0f - s.x), pivot.y * (1.0f - s.y)}),
                {scale.x * s.x, scale.y * s.y}};
    }
};

// The element's rect in its parent's local canvas units.
Rect placeInParent(const RectDef& def, const Rect& parent);

class RectTransform : public Component {
public:
    explicit RectTransform(const RectDef& def = {});
    ~RectTransform() override;

    const RectDef& def() const { return def_; }
    void setDef(const RectDef& def);
    void setAnchors(Vector2 min, Vector2 max);
    void setPivot(Vector2 pivot);
    void setSize(Vector2 size);
    void setPosition(Vector2 position);
    void setScale(Vector2 scale);
    void setAlpha(float alpha);
    void setClipChildren(bool clip) {
        def_.clipChildren = clip;
        changed();
    }
    Vector2 size() const { return def_.size; }
    Vector2 position() const { return def_.position; }
    Vector2 scale() const { return def_.scale; }
    float alpha() const { return def_.alpha; }

    // --- Results of the last layout pass (zero before the first) -------------------------------------
    // In screen pixels (origin bottom left), scale included.
    const Rect& screenRect() const { return screenRect_; }
    // In the parent's local canvas units, scale not included.
    const Rect& localRect() const { return localRect_; }
    // Local canvas units to screen pixels, for this element's children and for pointer deltas.
    const ScreenMap& map() const { return map_; }
    // Screen pixels per canvas unit of the canvas alone, without any element's scale: text is rasterised at
    // this size so a scale animation draws the same glyphs.
    float canvasScale() const { return canvasScale_; }
    // The area, in screen pixels, that ancestors with clipChildren leave visible; the whole screen otherwise.
    const Rect& clip() const { return clip_; }
    // Product of the alphas from the canvas down to this element.
    float inheritedAlpha() const { return inheritedAlpha_; }
    // The frame (engine frame count) of the last layout pass that placed this element; -1 before.
    long laidOutFrame() const { return laidOutFrame_; }

    // Counts every change to any element's placement by engines on this thread (elements change only on
    // their engine's thread): a layout is still valid while neither this nor the engine's hierarchy version
    // has moved, and an engine on another thread (a level proof's) never makes this one lay out again.
    static std::uint64_t changes() { return changes_; }

protected:
    // The enabled elements and layout group of this object join it here, so the layout pass finds them
    // without a search of the object's components.
    void onEnable() override;
    void onDisable() override;

private:
    friend class UISystem;
    friend class UIElement;
    friend class LayoutGroup;

    struct Attached {
        UIElement* element = nullptr;
        Graphic* graphic = nullptr;  // the element as a graphic, when it is one
    };
    void attach(UIElement& element);
    void detach(UIElement& element);
    static void changed() { ++changes_; }

    static inline thread_local std::uint64_t changes_ = 0;

    RectDef def_;
    std::vector<Attached> elements_;  // in the order they were enabled
    LayoutGroup* group_ = nullptr;
    Rect screenRect_;
    Rect localRect_;
    ScreenMap map_;
    Rect clip_;
    float canvasScale_ = 1.0f;
    float inheritedAlpha_ = 1.0f;
    long laidOutFrame_ = -1;
    std::unique_ptr<LayerCache> layer_;  // made by the layout pass when the def keeps a layer
};

}  // namespace platform
