// The root of one interface tree: it fills the screen, measured in canvas units of the 1080 x 1920 reference
// scaled by the match rule (the whole reference always fits, so the canvas is at least 1080 wide and 1920
// tall), and it is drawn after the world in one pass, canvases in sort order. Its tree is made of the child
// objects that carry a RectTransform; an object without one is not part of the interface, nor is its subtree.
// Engine layer: depends on platform/core and ui/UISystem, which it joins while enabled.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace platform {

class Graphic;
class RectTransform;
class UIElement;

struct CanvasDef {
    int sortOrder = 0;  // higher draws later, on top, and gets the pointer first; ties keep creation order
};

class Canvas : public Component {
public:
    explicit Canvas(const CanvasDef& def = {}) : def_(def) {}

    int sortOrder() const { return def_.sortOrder; }
    void setSortOrder(int order);

    // Screen pixels per canvas unit for a screen of this size.
    static float scaleFor(int screenWidth, int screenHeight);
    // The canvas's size in canvas units for a screen of this size.
    static Vector2 sizeFor(int screenWidth, int screenHeight);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class UISystem;

    CanvasDef def_;
    // Written by the layout pass, in hierarchy order.
    std::vector<Graphic*> drawList_;
    std::vector<UIElement*> hitList_;
    // Subtrees drawn through their kept layer: drawList_[begin, end), in draw order.
    struct LayerSpan {
        RectTransform* rect = nullptr;
        Graphic* root = nullptr;  // the root's own graphic, if it has one
        std::size_t begin = 0;
        std::size_t end = 0;
    };
    std::vector<LayerSpan> layers_;
};

}  // namespace platform
