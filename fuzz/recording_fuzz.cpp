// Any text as a pointer recording: refused with a line or read, never a crash; what is read keeps to the
// screen's neighbourhood and survives scaling.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/LogChannel.h"
#include "platform/input/InputRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (platform::log::setEcho(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto recording = platform::InputRecording::parse(text, "fuzz.jsonl");
    if (!recording) return 0;
    const float w = static_cast<float>(recording->screenWidth());
    const float h = static_cast<float>(recording->screenHeight());
    long frame = 0;
    for (const platform::PointerEvent& e : recording->events()) {
        if (e.frame < frame) std::abort();  // frames never go backwards
        frame = e.frame;
        if (!(e.position.x >= -w && e.position.x <= 2 * w && e.position.y >= -h && e.position.y <= 2 * h))
            std::abort();
    }
    const auto scaled = recording->scaledTo(1080, 1920);
    for (const platform::PointerEvent& e : scaled.events())
        if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y)) std::abort();
    return 0;
}
