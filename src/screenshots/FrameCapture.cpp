/*
 * Puts a screen capture off until the frame is drawn, then reads, shrinks, encodes and writes it.
 * request starts an AtEndOfFrame routine on the host, and that routine's second step calls save.
 * Encoding and writing run inside that step, not on the write queue that level pictures use.
 */
#include "screenshots/FrameCapture.h"

#include <memory>
#include <utility>

#include "platform/app/Application.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Routine.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/store/Files.h"
#include "progress/Log.h"
#include "screenshots/ScreenShotCapture.h"

namespace {

void save(platform::Engine& engine, const std::filesystem::path& fileName, int shrink) {
    // A refused path ends the capture before the screen is read.
    if (!engine.app().writeStaysInData(fileName)) return;
    platform::Renderer* screen = engine.renderer();
    if (!screen || !screen->valid()) {
        Log::e("SCREENSHOT", fileName.string() + ": no screen to capture");
        return;
    }
    platform::Texture frame = screen->capture();
    // Factors of 1 and below keep the full size, so a zero never reaches the divisions; a factor
    // of 4 turns 1920x1080 into 480x270.
    if (shrink > 1)
        ScreenShotCapture::ThreadedScale(frame, frame.width() / shrink, frame.height() / shrink, false);
    const auto png = frame.encodePng(platform::PngFormat::Rgb);
    if (!png || !platform::files::writeAtomically(fileName, *png))
        Log::e("SCREENSHOT", fileName.string() + ": cannot write the capture");
}

class AtEndOfFrame : public platform::Routine {
public:
    AtEndOfFrame(platform::Engine& engine, std::filesystem::path fileName, int shrink)
        : engine_(engine), fileName_(std::move(fileName)), shrink_(shrink) {}

    // The first call only yields the end-of-frame wait; the second saves and ends the routine.
    bool moveNext() override {
        if (!waited_) {
            waited_ = true;
            return true;
        }
        save(engine_, fileName_, shrink_);
        return false;
    }
    const platform::WaitInstruction* current() const override { return &wait_; }

private:
    platform::Engine& engine_;
    std::filesystem::path fileName_;
    int shrink_;
    platform::WaitInstruction wait_ = platform::WaitInstruction::endOfFrame();
    bool waited_ = false;
};

}  // namespace

namespace FrameCapture {

void request(platform::Component& host, std::filesystem::path fileName, int shrink) {
    host.startRoutine(std::make_unique<AtEndOfFrame>(host.engine(), std::move(fileName), shrink));
}

}  // namespace FrameCapture
