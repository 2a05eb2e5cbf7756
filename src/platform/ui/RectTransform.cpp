/*
 * Keeps an element's authored placement and the list of enabled components that the layout pass
 * works on. Setters store a value and bump a per-thread change counter, which tells the layout
 * that its results are stale, while placeInParent does the arithmetic from a definition and a
 * parent rect. Enabling gathers the object's elements and layout group, and disabling forgets
 * them.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayerCache.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UIElement.h"

namespace platform {
namespace {

void check(const RectDef& def) {
    // Size may be negative: with stretched anchors that is an inset.
    assert(def.anchorMin.x <= def.anchorMax.x && def.anchorMin.y <= def.anchorMax.y &&
           "anchorMin must not exceed anchorMax");
    assert(std::isfinite(def.size.x) && std::isfinite(def.size.y) && std::isfinite(def.position.x) &&
           std::isfinite(def.position.y) && "rect size and position must be finite");
    assert(def.scale.x >= 0.0f && def.scale.y >= 0.0f && "rect scale must not be negative");
    (void)def;
}

}  // namespace

RectDef RectDef::fill(float inset) {
    RectDef d;
    d.anchorMin = {0.0f, 0.0f};
    d.anchorMax = {1.0f, 1.0f};
    // An inset of 20 in a parent 1080 wide gives size -40, so width 1040 starting at x 20.
    d.size = {-2.0f * inset, -2.0f * inset};
    return d;
}

RectDef RectDef::anchored(Vector2 anchor, Vector2 size, Vector2 position) {
    RectDef d;
    // With the pivot on the anchor, the element's own edge lies on the parent's: a 160 high bar
    // anchored at the top of a 1920 high parent spans y 1760 to 1920.
    d.anchorMin = d.anchorMax = d.pivot = anchor;
    d.size = size;
    d.position = position;
    return d;
}

RectDef RectDef::horizontalBand(float edge, float height, float offset) {
    RectDef d;
    d.anchorMin = {0.0f, edge};
    d.anchorMax = {1.0f, edge};
    // The pivot follows the edge, so the band grows inward from it. A positive offset moves it up
    // at either edge.
    d.pivot = {0.5f, edge};
    d.size = {0.0f, height};
    d.position = {0.0f, offset};
    return d;
}

Rect placeInParent(const RectDef& def, const Rect& parent) {
    const Vector2 low{parent.x + def.anchorMin.x * parent.width, parent.y + def.anchorMin.y * parent.height};
    const Vector2 high{parent.x + def.anchorMax.x * parent.width, parent.y + def.anchorMax.y * parent.height};
    const float width = high.x - low.x + def.size.x;
    const float height = high.y - low.y + def.size.y;
    // The pivot is placed first and the rect laid out around it, so a change of size grows the
    // rect about its pivot.
    const Vector2 pivotAt{lerp(low.x, high.x, def.pivot.x) + def.position.x,
                          lerp(low.y, high.y, def.pivot.y) + def.position.y};
    return {pivotAt.x - def.pivot.x * width, pivotAt.y - def.pivot.y * height, width, height};
}

RectTransform::RectTransform(const RectDef& def) : def_(def) { check(def_); }

// Defined here because destroying layer_ needs the complete LayerCache, which the header only
// declares.
RectTransform::~RectTransform() = default;

void RectTransform::setDef(const RectDef& def) {
    check(def);
    def_ = def;
    changed();
}

void RectTransform::setAnchors(Vector2 min, Vector2 max) {
    def_.anchorMin = min;
    def_.anchorMax = max;
    // Checked once both are stored, so moving the pair past its old range does not trip the assert
    // halfway.
    check(def_);
    changed();
}

void RectTransform::setPivot(Vector2 pivot) {
    def_.pivot = pivot;
    changed();
}
void RectTransform::setSize(Vector2 size) {
    def_.size = size;
    check(def_);
    changed();
}
void RectTransform::setPosition(Vector2 position) {
    def_.position = position;
    check(def_);
    changed();
}
void RectTransform::setScale(Vector2 scale) {
    def_.scale = scale;
    check(def_);
    changed();
}
void RectTransform::setAlpha(float alpha) {
    def_.alpha = alpha;
    changed();
}

void RectTransform::onEnable() {
    // Components enabled before this one (or enabled together with it) are taken in now.
    for (const auto& component : gameObject().components()) {
        if (component->destroyed() || !component->enabled()) continue;
        if (auto* element = dynamic_cast<UIElement*>(component.get())) attach(*element);
        if (auto* group = dynamic_cast<LayoutGroup*>(component.get())) group_ = group;
    }
}

void RectTransform::onDisable() {
    // These are raw pointers; onEnable rebuilds the list from the components enabled by then.
    elements_.clear();
    group_ = nullptr;
    changed();
}

void RectTransform::attach(UIElement& element) {
    for (const Attached& a : elements_)
        if (a.element == &element) return;
    // The cast to Graphic is made once here and is null for other elements.
    elements_.push_back({&element, dynamic_cast<Graphic*>(&element)});
    changed();
}

void RectTransform::detach(UIElement& element) {
    std::erase_if(elements_, [&element](const Attached& a) { return a.element == &element; });
    changed();
}

}  // namespace platform
