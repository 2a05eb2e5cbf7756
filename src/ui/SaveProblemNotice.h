// Tells the player when their progress could not be saved (a full disk, a folder that cannot be written),
// on the toast of whatever screen is open. Lives on a persistent object for the whole run, so a save that
// fails just before a scene switch is told on the next screen.
#pragma once

#include <string>
#include <system_error>

#include "platform/core/Component.h"

namespace platform {
class Engine;
}

class SaveProblemNotice : public platform::Component {
public:
    // The run-at-load hook that places the notice.
    static void install(platform::Engine& engine);
    // The toast's text for a save that failed for `reason`.
    static std::string message(std::error_code reason);

protected:
    void update() override;

private:
    int told_ = 0;
};
