// The screen as drawn in this frame, written as an RGB PNG once the frame is fully drawn, for the authoring
// tools. A whole shrink factor uses the level pictures' nearest-pixel scaling, so a shrunk capture is
// pixel for pixel what a saved level picture of the same screen would be.
// Depends on the engine (core, render, store) and ScreenShotCapture's scaling.
#pragma once

#include <filesystem>

namespace platform {
class Component;
}

namespace FrameCapture {

// Captures at the end of this frame, on a routine of `host` (ends with it). No screen to read or a failed
// write is one error line naming the file; an earlier file of that name stays then.
void request(platform::Component& host, std::filesystem::path fileName, int shrink = 1);

}  // namespace FrameCapture
