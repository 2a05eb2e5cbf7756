// A value in 0..1 set by pressing or dragging along the element's width, shown by a fill child that spans
// from the left edge to the value and a handle child centred on it (both optional).
// Engine layer: depends on platform/core, ui/RectTransform and ui/PointerTarget.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Listeners.h"
#include "platform/ui/PointerTarget.h"

namespace platform {

class RectTransform;

struct SliderDef {
    float value = 0.0f;  // 0..1
    bool interactable = true;
    std::string handler = {};  // what a change does, named for tools and dumps
};

class Slider : public Component, public PointerTarget {
public:
    using Listener = std::function<void(float value)>;

    // Asserts on a value outside 0..1.
    explicit Slider(const SliderDef& def = {});

    float value() const { return def_.value; }
    // Clamped to 0..1; the listeners hear real changes only.
    void setValue(float value);
    bool interactable() const { return def_.interactable; }
    void setInteractable(bool interactable) { def_.interactable = interactable; }
    const std::string& handler() const { return def_.handler; }

    // The fill's right anchor and the handle's anchor follow the value; either may be null.
    void setParts(RectTransform* fill, RectTransform* handle);

    // On the main loop during the UI system's pointer phase, in the order added.
    int addListener(Listener listener);
    void removeListener(int id);

    unsigned pointerKinds() const override { return kPress | kDrag; }
    void onPointerDown(const UIPointerEvent& event) override { follow(event); }
    void onDrag(const UIPointerEvent& event) override { follow(event); }

protected:
    void onAttached() override { showValue(); }

private:
    void follow(const UIPointerEvent& event);
    void showValue();

    SliderDef def_;
    Handle<Component> fill_;
    Handle<Component> handle_;
    RectTransform* fillRect_ = nullptr;
    RectTransform* handleRect_ = nullptr;
    Listeners<float> listeners_;
};

}  // namespace platform
