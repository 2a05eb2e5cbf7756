// Gives a UI image a portrait shape when it first shows: its height 16/9 of its width, the width kept.
// Depends on the engine's UI toolkit only.
#pragma once

#include "platform/core/Component.h"

class ScreenShotImageHelper : public platform::Component {
public:
    // 16/9 in single precision.
    static constexpr float kPortrait = 1.7777778f;

protected:
    void start() override;
};
