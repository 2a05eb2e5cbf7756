// For authors: the middle mouse button saves the screen as drawn, full size, as "<ms since 1970 UTC>.png"
// in the captures folder of the data folder. Two presses in the same millisecond write the same file.
// Depends on the engine (core, input, app), progress/Log and FrameCapture.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"

class EasyScreenShot : public platform::Component {
public:
    static constexpr const char* kFolder = "captures";

    // Whole milliseconds since 1970-01-01 00:00 UTC, truncated toward zero.
    static std::int64_t getTimestamp();
    // Where the captures go: the persistent data path + "/captures".
    std::string folder() const;

protected:
    void update() override;
};
