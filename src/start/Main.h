// The boot step: makes sure the saved-picture folder exists, logs where the data lives, then opens the
// start scene "Start".
#pragma once

#include "platform/core/Component.h"

class Main : public platform::Component {
protected:
    void start() override;
};
