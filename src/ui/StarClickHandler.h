// A star's hit area on the rating panel: a finger coming over it chooses as many stars as the number in
// the area's name ("Star3" is 3), through the StarChanging above it. The mouse only previews that many
// while it hovers, and chooses on a click: a resting cursor must not rate the game.
// Depends on the engine, the UI toolkit and ui/StarChanging.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/PointerTarget.h"

class StarClickHandler : public platform::Component, public platform::PointerTarget {
public:
    unsigned pointerKinds() const override { return kEnter | kPress; }
    void onPointerEnter(const platform::UIPointerEvent& event) override;
    void onPointerExit(const platform::UIPointerEvent& event) override;
    void onPointerClick(const platform::UIPointerEvent& event) override;

private:
    static bool isMouse(const platform::UIPointerEvent& event) { return event.pointerId < 0; }
    int number() const;
};
