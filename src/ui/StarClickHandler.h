// A star's hit area on the rating panel: the pointer coming over it chooses as many stars as the number in
// the area's name ("Star3" is 3), through the StarChanging above it.
// Depends on the engine, the UI toolkit and ui/StarChanging.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/PointerTarget.h"

class StarClickHandler : public platform::Component, public platform::PointerTarget {
public:
    unsigned pointerKinds() const override { return kEnter; }
    void onPointerEnter(const platform::UIPointerEvent& event) override;
};
