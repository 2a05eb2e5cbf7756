// Listeners for any element's pointer events (enter, exit, down, up, click, drag), for game code that reacts
// to the pointer without being a widget: a hover highlight, a long press, a card dragged across the screen.
// It takes only the kinds it has listeners for, so it never steals presses from a button above it.
// Engine layer: depends on platform/core and ui/PointerTarget.
#pragma once

#include <array>
#include <functional>

#include "platform/core/Component.h"
#include "platform/ui/Listeners.h"
#include "platform/ui/PointerTarget.h"

namespace platform {

class PointerEvents : public Component, public PointerTarget {
public:
    enum class Type { Enter, Exit, Down, Up, Click, BeginDrag, Drag, EndDrag };
    using Listener = std::function<void(const UIPointerEvent&)>;

    // Listeners run on the main loop in the event system's pointer phase, in the order added.
    int on(Type type, Listener listener);
    void remove(Type type, int id);

    unsigned pointerKinds() const override { return kinds_; }
    void onPointerEnter(const UIPointerEvent& e) override { raise(Type::Enter, e); }
    void onPointerExit(const UIPointerEvent& e) override { raise(Type::Exit, e); }
    void onPointerDown(const UIPointerEvent& e) override { raise(Type::Down, e); }
    void onPointerUp(const UIPointerEvent& e) override { raise(Type::Up, e); }
    void onPointerClick(const UIPointerEvent& e) override { raise(Type::Click, e); }
    void onBeginDrag(const UIPointerEvent& e) override { raise(Type::BeginDrag, e); }
    void onDrag(const UIPointerEvent& e) override { raise(Type::Drag, e); }
    void onEndDrag(const UIPointerEvent& e) override { raise(Type::EndDrag, e); }

private:
    static constexpr int kTypes = 8;

    void raise(Type type, const UIPointerEvent& event);
    void updateKinds();

    std::array<Listeners<const UIPointerEvent&>, kTypes> listeners_;
    unsigned kinds_ = 0;
};

}  // namespace platform
