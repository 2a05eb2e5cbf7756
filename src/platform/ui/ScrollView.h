// A viewport that clips and scrolls its content child: dragged with the pointer, carried on by inertia after
// release, pulled back by elastic edges when dragged past the ends, and turned by the mouse wheel.
// Engine layer: depends on platform/core, ui/RectTransform and ui/PointerTarget.
//
// It lives on the viewport object (whose RectTransform clips its children); the content is the viewport's
// first child unless set. Presses that turn into drags over buttons in the content scroll and click nothing.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/Rect.h"

namespace platform {

class RectTransform;

struct ScrollViewDef {
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed kept after one second of free movement
    float elasticity = 0.1f;          // seconds an overshoot takes to spring back, about
    float wheelStep = 120.0f;         // canvas units per wheel step
};

class ScrollView : public Component, public PointerTarget {
public:
    // Asserts on a deceleration rate outside 0..1 (1 excluded), an elasticity that is not positive and a
    // negative wheel step.
    explicit ScrollView(const ScrollViewDef& def = {});

    // Null: the first child with a RectTransform.
    void setContent(RectTransform* content);
    RectTransform* content() const;

    // 0..1 along each scrolling axis: x 0 shows the left end, y 1 shows the top (a list starts at y = 1).
    // An axis whose content fits the viewport reads 1 for y and 0 for x.
    Vector2 normalizedPosition() const;
    void setNormalizedPosition(Vector2 position);
    // Canvas units per second.
    Vector2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }

    unsigned pointerKinds() const override { return kDrag | kScroll; }
    void onBeginDrag(const UIPointerEvent& event) override;
    void onDrag(const UIPointerEvent& event) override;
    void onEndDrag(const UIPointerEvent& event) override;
    void onScroll(const UIPointerEvent& event) override;

protected:
    // Inertia and the spring back, with the components' frame calls.
    void update() override;

private:
    // The content and viewport rects as the next layout will place them, in the viewport's parent's units.
    bool rects(Rect& view, Rect& content) const;
    // How far the content must move (canvas units) to come back inside the limits.
    Vector2 overshoot(Vector2 contentOffset = {}) const;
    void moveContent(Vector2 delta);
    Vector2 axes(Vector2 v) const { return {def_.horizontal ? v.x : 0.0f, def_.vertical ? v.y : 0.0f}; }

    ScrollViewDef def_;
    Handle<Component> content_;
    RectTransform* contentRect_ = nullptr;
    Vector2 velocity_;
    Vector2 springSpeed_;
    Vector2 dragStartPointer_;
    Vector2 dragStartContent_;
    Vector2 lastDragPosition_;
    double lastDragTime_ = 0.0;
    bool dragging_ = false;
};

}  // namespace platform
