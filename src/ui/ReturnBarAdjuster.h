// Moves a return bar down on tall notched screens, once, when it first becomes active.
#pragma once

#include "platform/core/Component.h"

class ReturnBarAdjuster : public platform::Component {
public:
    int UIdown = 27;

protected:
    void start() override;
};
