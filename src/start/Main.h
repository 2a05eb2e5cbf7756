// The boot step: makes sure the saved-picture folder exists, then opens the first real scene.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace StartScene {

class Main : public platform::Component {
public:
    std::string nextScene = "Start";

protected:
    void start() override;
};

}  // namespace StartScene
