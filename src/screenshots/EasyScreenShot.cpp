/*
 * Checks the middle mouse button on each update and turns a press into a capture request named by
 * the clock; the picture itself is taken later, at the end of the frame.
 */
#include "screenshots/EasyScreenShot.h"

#include <chrono>

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/store/Files.h"
#include "progress/Log.h"
#include "screenshots/FrameCapture.h"

namespace {

constexpr int kMiddleButton = 2;

}  // namespace

std::int64_t EasyScreenShot::getTimestamp() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}

std::string EasyScreenShot::folder() const { return engine().app().persistentDataPath() + "/" + kFolder; }

void EasyScreenShot::update() {
    if (!engine().input().getMouseButtonDown(kMiddleButton)) return;
    Log::i("ScreenCapture");
    const std::string into = folder();
    // Tested on each press, so a folder removed meanwhile is made again; if that fails, the press
    // yields no capture.
    if (!platform::files::isDirectory(into) && !platform::files::createDirectories(into)) {
        Log::e("SCREENSHOT", into + ": cannot make the folder for the capture");
        return;
    }
    FrameCapture::request(*this, into + "/" + std::to_string(getTimestamp()) + ".png");
}
