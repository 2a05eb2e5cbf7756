/*
 * Turns the pointer's position along the element into a value, and the value into anchors. Press
 * and drag share follow(), which goes through setValue(): it stores the clamped value, moves the
 * parts with showValue() and then calls the listeners, so a listener already reads the new value.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cassert>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

Slider::Slider(const SliderDef& def) : def_(def) {
    assert(def.value >= 0.0f && def.value <= 1.0f && "a slider's value must lie in 0..1");
}

void Slider::setParts(RectTransform* fill, RectTransform* handle) {
    // showValue() tests these handles before it touches the typed pointers beside them, so a null
    // part is skipped.
    fill_ = Handle<Component>(fill);
    handle_ = Handle<Component>(handle);
    fillRect_ = fill;
    handleRect_ = handle;
    showValue();
}

void Slider::setValue(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == def_.value) return;
    def_.value = value;
    showValue();
    listeners_.call(lifeToken(), value);
}

int Slider::addListener(Listener listener) { return listeners_.add(std::move(listener)); }

void Slider::removeListener(int id) { listeners_.remove(id); }

void Slider::follow(const UIPointerEvent& event) {
    if (!def_.interactable) return;
    const RectTransform* rect = gameObject().getComponent<RectTransform>();
    if (!rect || rect->screenRect().width <= 0.0f) return;
    const Rect& r = rect->screenRect();
    // With r.x = 100 and a width of 200, a pointer at 150 gives 0.25; past either end setValue()
    // clamps.
    setValue((event.position.x - r.x) / r.width);
}

void Slider::showValue() {
    if (fill_) {
        fillRect_->setAnchors({0.0f, 0.0f}, {def_.value, 1.0f});
    }
    if (handle_) {
        const Vector2 anchor{def_.value, 0.5f};
        handleRect_->setAnchors(anchor, anchor);
        handleRect_->setPivot({0.5f, 0.5f});
    }
}

}  // namespace platform
