/*
 * Turns the mouse or touch state of a frame into pointer hook calls on widgets. dispatchPointers()
 * hands each pointer's position and button flags to pointer(), which updates the hover chain, then
 * handles the press or drag, and passes a lifted pointer to release(). One PointerState per id
 * carries the press, drag and hover targets from frame to frame. Hooks may destroy widgets, so a
 * stored target is fetched through its handle again just before each call.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UISystem.h"

namespace platform {
namespace {

constexpr int kPrimaryButton = 0;
// Canvas units a press travels before it counts as a drag.
constexpr float kDragThresholdUnits = 14.0f;

// Empty when no touch of this frame carries the id, which callers must tell apart from a real
// position.
std::optional<Vector2> pointerPosition(Input& input, int pointerId) {
    if (pointerId == EventSystem::kMousePointer) return input.mousePosition();
    for (int i = 0; i < input.touchCount(); ++i)
        if (input.getTouch(i).fingerId == pointerId) return input.getTouch(i).position;
    return std::nullopt;
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {}

void EventSystem::onInstalled(Engine& engine) {
    engine.addPhaseCall(Phase::BeforeFrameCalls, *this, [this] { dispatchPointers(); });
}

// Asks the enabled elements directly, without a raycast or a new layout, so neither stacking order
// nor pointer hooks play a part.
bool EventSystem::isPointerOverGameObject(int pointerId) const {
    const auto point = pointerPosition(engine_.input(), pointerId);
    if (!point) return false;
    for (const UIElement* element : enabled_)
        if (element->catches(*point)) return true;
    return false;
}

void EventSystem::elementEnabled(UIElement& element) { enabled_.push_back(&element); }

void EventSystem::elementDisabled(UIElement& element) { std::erase(enabled_, &element); }

// --- Dispatch ---------------------------------------------------------------------------------------

float EventSystem::dragThreshold() const {
    const UISystem* ui = engine_.findSubsystem<UISystem>();
    // With a scale of 0.5 the threshold is 7 pixels; at 0.25 it would be 3.5, so the floor of 4
    // applies. Without a UI system the scale counts as 1.
    return std::max(4.0f, kDragThresholdUnits * (ui ? ui->scale() : 1.0f));
}

GameObject* EventSystem::raycast(Vector2 screen) const {
    UISystem* ui = engine_.findSubsystem<UISystem>();
    return ui ? ui->raycast(screen) : nullptr;
}

// Climbs from the hit object and takes the first live, enabled component that wants `kind`, so a
// press on a button's label reaches the button. The canvas's own components are still tried before
// the climb stops there.
EventSystem::TargetRef EventSystem::findTarget(GameObject* hit, unsigned kind) {
    for (GameObject* o = hit; o; o = o->parent()) {
        for (const auto& component : o->components()) {
            if (component->destroyed() || !component->enabled()) continue;
            auto* target = dynamic_cast<PointerTarget*>(component.get());
            if (target && (target->pointerKinds() & kind))
                return {Handle<Component>(component.get()), target};
        }
        if (o->getComponent<Canvas>()) break;
    }
    return {};
}

// A new id grows the vector, which can invalidate references to other states: don't use one
// obtained earlier after calling this with an id that may be new.
EventSystem::PointerState& EventSystem::state(int id) {
    for (PointerState& s : pointers_)
        if (s.id == id) return s;
    pointers_.push_back({});
    pointers_.back().id = id;
    return pointers_.back();
}

void EventSystem::dispatchPointers() {
    UISystem* ui = engine_.findSubsystem<UISystem>();
    if (!ui) return;
    // Objects may have gone since the last layout: hit tests run on the tree as it is now.
    ui->layout();
    const Input& input = engine_.input();
    for (PointerState& s : pointers_) s.seen = false;
    if (input.touchCount() > 0) {
        PointerState& mouse = state(kMousePointer);
        // A mouse press still held when touches arrive ends here without a click, since the mouse
        // is not polled while there are touches.
        if (mouse.down) release(mouse, mouse.lastPosition, false);
        mouse.seen = true;
        for (int i = 0; i < input.touchCount(); ++i) {
            const Touch touch = input.getTouch(i);
            PointerState& s = state(touch.fingerId);
            s.seen = true;
            pointer(s, touch.position, touch.phase == TouchPhase::Began,
                    touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled,
                    touch.phase == TouchPhase::Canceled);
        }
    } else {
        PointerState& mouse = state(kMousePointer);
        mouse.seen = true;
        pointer(mouse, input.mousePosition(), input.getMouseButtonDown(kPrimaryButton),
                input.getMouseButtonUp(kPrimaryButton), false);
        scroll(input.mousePosition(), input.mouseWheel());
    }
    // Fingers that vanished without an end let go without a click.
    for (PointerState& s : pointers_)
        if (!s.seen && s.id != kMousePointer) {
            if (s.down) release(s, s.lastPosition, false);
            hover(s, nullptr, {s.id, s.lastPosition, s.pressPosition, {}, {}});
        }
    // A finger that ended normally was still seen in that frame, so its state goes in the next
    // frame that lacks it. The mouse's state stays.
    std::erase_if(pointers_,
                  [](const PointerState& s) { return !s.seen && s.id != kMousePointer && !s.down; });
}

void EventSystem::scroll(Vector2 at, Vector2 wheel) {
    if (wheel == Vector2{}) return;
    const TargetRef target = findTarget(raycast(at), PointerTarget::kScroll);
    if (PointerTarget* t = target.get()) t->onScroll({kMousePointer, at, at, {}, wheel});
}

void EventSystem::hover(PointerState& s, GameObject* hit, const UIPointerEvent& event) {
    chain_.clear();
    for (GameObject* o = hit; o; o = o->parent()) {
        for (const auto& component : o->components()) {
            if (component->destroyed() || !component->enabled()) continue;
            auto* target = dynamic_cast<PointerTarget*>(component.get());
            if (target && (target->pointerKinds() & PointerTarget::kEnter))
                chain_.push_back({Handle<Component>(component.get()), target});
        }
        if (o->getComponent<Canvas>()) break;
    }
    // References compare by live target, so a destroyed one in the old list counts as a difference
    // and is dropped without an exit call.
    if (chain_ == s.hover) return;
    const auto contains = [](const std::vector<TargetRef>& list, const TargetRef& t) {
        return std::find(list.begin(), list.end(), t) != list.end();
    };
    // Going from button A to button B in the same panel P, the lists are [A, P] and [B, P]: A
    // exits, B enters and P hears nothing.
    const std::vector<TargetRef> left = s.hover;
    s.hover = chain_;
    const std::vector<TargetRef> came = chain_;
    // Hooks may move the pointer's targets about: the lists are copies, each target checked as it comes.
    for (const TargetRef& old : left)
        if (!contains(came, old))
            if (PointerTarget* t = old.get()) t->onPointerExit(event);
    // Walks backwards so that outer targets are entered before inner ones; exits ran innermost
    // first.
    for (auto it = came.rbegin(); it != came.rend(); ++it)
        if (!contains(left, *it))
            if (PointerTarget* t = it->get()) t->onPointerEnter(event);
}

void EventSystem::pointer(PointerState& s, Vector2 at, bool pressed, bool released, bool cancelled) {
    const bool finger = s.id != kMousePointer;
    UIPointerEvent event{s.id, at, s.pressPosition, at - s.lastPosition, {}};
    GameObject* hit = raycast(at);
    // A finger is over something only while it touches.
    if (!finger || pressed || s.down) hover(s, hit, event);
    if (pressed) {
        s.down = true;
        s.dragging = false;
        s.pressPosition = at;
        s.lastPosition = at;
        // The event was built from the previous press and position, so both fields are reset for a
        // press to start with no movement.
        event.pressPosition = at;
        event.delta = {};
        // Press and drag targets are looked up separately and may differ, as with a button inside
        // a draggable list.
        s.press = findTarget(hit, PointerTarget::kPress);
        s.drag = findTarget(hit, PointerTarget::kDrag);
        if (PointerTarget* t = s.press.get()) t->onPointerDown(event);
    } else if (s.down && !(at == s.lastPosition)) {
        // Distance is measured from the press point, not per frame: with a threshold of 14, moves
        // of 8 and then 7 pixels in one direction start the drag at 15. onDrag follows onBeginDrag
        // in the same frame.
        if (!s.dragging && s.drag.get() && Vector2::distance(at, s.pressPosition) >= dragThreshold()) {
            s.dragging = true;
            // The drag takes the pointer over: the press it started on ends without a click.
            if (!(s.press == s.drag)) {
                // The stored press is cleared before the hook runs, so release() later finds none
                // and sends neither a second up nor a click. A widget that is both press and drag
                // target keeps its press and can still be clicked.
                const TargetRef press = s.press;
                s.press = {};
                if (PointerTarget* t = press.get()) t->onPointerUp(event);
            }
            if (PointerTarget* t = s.drag.get()) t->onBeginDrag(event);
        }
        if (s.dragging)
            if (PointerTarget* t = s.drag.get()) t->onDrag(event);
    }
    // Must follow the drag calls, which need the old position for their delta; a release below
    // therefore reports zero movement.
    s.lastPosition = at;
    if (released && s.down) {
        release(s, at, !cancelled);
        if (finger) hover(s, nullptr, event);
    }
}

void EventSystem::release(PointerState& s, Vector2 at, bool click) {
    const UIPointerEvent event{s.id, at, s.pressPosition, at - s.lastPosition, {}};
    // Targets are copied and the state reset before any hook runs, so hooks already find the
    // pointer up.
    const TargetRef press = s.press;
    const TargetRef drag = s.drag;
    const bool dragging = s.dragging;
    s.down = false;
    s.dragging = false;
    s.press = {};
    s.drag = {};
    if (dragging)
        if (PointerTarget* t = drag.get()) t->onEndDrag(event);
    PointerTarget* pressed = press.get();
    if (!pressed) return;
    pressed->onPointerUp(event);
    // The hit test is repeated after the up hook, and a click needs the same press target as
    // before. If that hook destroyed the widget, both sides can compare equal as null, so the next
    // check is still needed.
    if (click && findTarget(raycast(at), PointerTarget::kPress) == press)
        if (PointerTarget* t = press.get()) t->onPointerClick(event);
}

}  // namespace platform
