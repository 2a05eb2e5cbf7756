// The engine's pointer router: pointer-over for the mouse (id -1) and each finger, and the dispatch of
// presses, clicks, enter and exit, drags and the wheel to the interface's widgets. One per engine, holding
// that engine's enabled elements, so nothing of it outlives the engine or leaks into the next.
// Engine layer: depends on platform/core, platform/input and the ui toolkit; knows nothing of the game.
//
// Dispatch runs in Phase::BeforeFrameCalls: it lays the interface out as it stands, hit-tests it
// (UISystem::raycast, topmost first) and calls the widgets' PointerTarget hooks, so the frame calls already
// see the effect of a click. Fingers drive the interface when there are any; SDL's mouse events mirror the
// first finger then and are ignored, so a tap clicks once.
#pragma once

#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Subsystem.h"
#include "platform/ui/PointerTarget.h"

namespace platform {

class Component;
class GameObject;
class UIElement;

class EventSystem : public Subsystem {
public:
    static constexpr int kMousePointer = -1;

    explicit EventSystem(Engine& engine);

    void onInstalled(Engine& engine) override;

    // -1: the mouse at its current position; 0..n: the touch with that finger id this frame (an ended touch
    // still counts in the frame it ends), false when that finger is not down. True when an active, enabled
    // raycast-target UIElement contains the point.
    bool isPointerOverGameObject(int pointerId = kMousePointer) const;

    // The enabled elements of active objects, in the order they were enabled, so pointer tests never scan
    // the scene.
    const std::vector<UIElement*>& enabledElements() const { return enabled_; }

    // The pointer phase (public for tests and tools that step it alone).
    void dispatchPointers();
    // Screen pixels a pressed pointer must move before a drag begins.
    float dragThreshold() const;

private:
    friend class UIElement;
    void elementEnabled(UIElement& element);
    void elementDisabled(UIElement& element);

    struct TargetRef {
        Handle<Component> component;
        PointerTarget* target = nullptr;
        PointerTarget* get() const { return component ? target : nullptr; }
        bool operator==(const TargetRef& o) const { return get() == o.get(); }
    };
    struct PointerState {
        int id = 0;
        bool down = false;
        bool dragging = false;
        bool seen = false;  // reported this frame
        Vector2 pressPosition;
        Vector2 lastPosition;
        std::vector<TargetRef> hover;  // the enter targets under the pointer, innermost first
        TargetRef press;
        TargetRef drag;
    };

    GameObject* raycast(Vector2 screen) const;
    static TargetRef findTarget(GameObject* hit, unsigned kind);
    PointerState& state(int id);
    void pointer(PointerState& s, Vector2 at, bool pressed, bool released, bool cancelled);
    void release(PointerState& s, Vector2 at, bool click);
    void scroll(Vector2 at, Vector2 wheel);
    // Exits the targets the pointer left and enters the ones it came over: every enter target from `hit` up
    // to its canvas (none for a null hit).
    void hover(PointerState& s, GameObject* hit, const UIPointerEvent& event);

    Engine& engine_;
    std::vector<UIElement*> enabled_;
    std::vector<PointerState> pointers_;
    std::vector<TargetRef> chain_;  // reused by hover
};

}  // namespace platform
