// A pressable element: its looks (tints of the graphic on its object: normal, under the mouse, pressed,
// disabled), a click when a press is released over it, a list of click listeners, and the name of the
// operation it stands for (`handler`), which tools read to find and press it. Engine layer: depends on
// ui/Graphic, ui/PointerTarget.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Listeners.h"
#include "platform/ui/PointerTarget.h"

namespace platform {

class Graphic;

struct ButtonDef {
    std::string handler = {};  // e.g. "nextLevel": what a click does, named for tools and dumps
    bool interactable = true;
    Color normal{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlighted{0.93f, 0.93f, 0.93f, 1.0f};  // the mouse over it
    Color pressed{0.8f, 0.8f, 0.8f, 1.0f};         // pressed and the pointer still over it
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Button : public Component, public PointerTarget {
public:
    using Listener = std::function<void()>;

    explicit Button(const ButtonDef& def = {});

    const std::string& handler() const { return def_.handler; }
    void setHandler(std::string handler) { def_.handler = std::move(handler); }
    bool interactable() const { return def_.interactable; }
    void setInteractable(bool interactable);
    bool pressed() const { return pressed_; }

    // Listeners run in the order added, on the main loop during the UI system's pointer phase. A listener may
    // add or remove listeners (effective from the next click) and destroy the button (later ones then skip).
    int addListener(Listener listener);
    void removeListener(int id);
    // Runs the listeners as a click would, if the button is active and interactable.
    void click();

    unsigned pointerKinds() const override { return kPress | kEnter; }
    void onPointerEnter(const UIPointerEvent& event) override;
    void onPointerExit(const UIPointerEvent& event) override;
    void onPointerDown(const UIPointerEvent& event) override;
    void onPointerUp(const UIPointerEvent& event) override;
    void onPointerClick(const UIPointerEvent& event) override;

protected:
    void onEnable() override { showLook(); }
    void onDisable() override;

private:
    void showLook();
    Graphic* target() const;

    ButtonDef def_;
    bool pressed_ = false;
    bool hovered_ = false;
    Listeners<> listeners_;
};

}  // namespace platform
