// What interactive widgets implement to hear the pointer: the UI system sends each event to the nearest
// component on the hit object or its ancestors that takes that kind of event.
// Engine layer: depends on platform/core/Math only.
#pragma once

#include "platform/core/Math.h"

namespace platform {

struct UIPointerEvent {
    int pointerId = -1;     // -1 the mouse, 0..n a finger
    Vector2 position;       // screen pixels, origin bottom left
    Vector2 pressPosition;  // where this press began
    Vector2 delta;          // since the previous event of this pointer
    Vector2 scroll;         // wheel steps (scroll events only), y up
};

// Hooks run on the main loop during the UI system's pointer phase, before the components' frame calls. They
// may change or destroy any object; the dispatch holds no raw pointers across them.
class PointerTarget {
public:
    enum Kind : unsigned { kEnter = 1, kPress = 2, kDrag = 4, kScroll = 8 };

    virtual ~PointerTarget() = default;
    // The kinds of events this target takes (a mask of Kind).
    virtual unsigned pointerKinds() const = 0;

    // kEnter: the pointer came over this target or one of its descendants / left them.
    virtual void onPointerEnter(const UIPointerEvent&) {}
    virtual void onPointerExit(const UIPointerEvent&) {}
    // kPress: down, then up (cancelled when a drag elsewhere took the pointer over), then click when released
    // over the same target.
    virtual void onPointerDown(const UIPointerEvent&) {}
    virtual void onPointerUp(const UIPointerEvent&) {}
    virtual void onPointerClick(const UIPointerEvent&) {}
    // kDrag: after the pointer moved past the drag threshold while down.
    virtual void onBeginDrag(const UIPointerEvent&) {}
    virtual void onDrag(const UIPointerEvent&) {}
    virtual void onEndDrag(const UIPointerEvent&) {}
    // kScroll: the mouse wheel over this target.
    virtual void onScroll(const UIPointerEvent&) {}
};

}  // namespace platform
