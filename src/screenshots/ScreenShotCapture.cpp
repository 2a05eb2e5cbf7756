/*
 * Turns screen-sized pixels into shrunken PNG files by three routes: a given texture, an
 * off-screen rendering, or a capture at the end of the frame. Each route checks zipRate, scales
 * through scaleFrom and hands the result to writePng, which queues the encoding. scaleFrom fills
 * the static source view, target array and ratios, splits the target rows among threads and
 * returns once rangeDone has counted every range. Those statics serve one scaling at a time. start
 * must have set the folder before level file names are built.
 */
#include "screenshots/ScreenShotCapture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Processors.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/store/Files.h"
#include "platform/store/WriteQueue.h"
#include "progress/Log.h"
#include "progress/UIConst.h"

namespace {

// Only a positive override counts; zero or below asks the platform.
int processorCount() {
    if (ScreenShotCapture::processorCountOverride > 0) return ScreenShotCapture::processorCountOverride;
    return platform::usableProcessors();
}

void ensureFolder(const std::string& folder) {
    if (!platform::files::isDirectory(folder)) platform::files::createDirectories(folder);
}

// Built at compile time, so reading a colour costs four lookups instead of four divisions; byte 51
// becomes 0.2 and 255 becomes 1.
constexpr std::array<float, 256> kByteToFloat = [] {
    std::array<float, 256> t{};
    for (int i = 0; i < 256; ++i) t[static_cast<std::size_t>(i)] = static_cast<float>(i) / 255.0f;
    return t;
}();

}  // namespace

// Waits for the end of the frame, reads the whole screen, reports it, then shrinks and writes it.
class ScreenShotCapture::CaptureByRect : public platform::Routine {
public:
    CaptureByRect(ScreenShotCapture& owner, platform::PixelRect mRect, std::string mFileName)
        : owner_(owner), rect_(mRect), fileName_(std::move(mFileName)) {}

    // Runs twice: once to hand back the end-of-frame wait, once to capture and finish.
    bool moveNext() override {
        if (!waited_) {
            waited_ = true;
            return true;
        }
        owner_.captureScreen(rect_, fileName_);
        return false;
    }
    const platform::WaitInstruction* current() const override { return &wait_; }

private:
    ScreenShotCapture& owner_;
    platform::PixelRect rect_;
    std::string fileName_;
    platform::WaitInstruction wait_ = platform::WaitInstruction::endOfFrame();
    bool waited_ = false;
};

ScreenShotCapture::ScreenShotCapture() = default;
ScreenShotCapture::~ScreenShotCapture() = default;

// The folder constant has to end in a slash, because fileNameOf appends "Level_" without a
// separator.
void ScreenShotCapture::start() { path = engine().app().persistentDataPath() + UIConst::SCREENSHOTFOLDER; }

std::string ScreenShotCapture::fileNameOf(int levelIndex) const {
    return path + "Level_" + std::to_string(levelIndex) + ".png";
}

// Guards the integer divisions by zipRate against a zero divisor and an empty side. On 1920x1080 a
// rate of 4 gives 480x270 and 1080 gives 1x1; 1081 would give a height of 0 and is refused.
bool ScreenShotCapture::zipRateFits() const {
    const int width = engine().screenWidth();
    const int height = engine().screenHeight();
    if (zipRate >= 1 && zipRate <= width && zipRate <= height) return true;
    Log::e("SCREENSHOT", "zipRate " + std::to_string(zipRate) + " does not fit a " + std::to_string(width) +
                             "x" + std::to_string(height) + " screen; no picture saved");
    return false;
}

// The encode and the durable write cost more than a frame has to spare on a loaded disk: they run on the
// engine's write queue, which a tile settles before it reads the file.
bool ScreenShotCapture::writePng(platform::Texture picture, const std::string& fileName) {
    if (!engine().app().writeStaysInData(fileName)) return false;
    // The encoder owns its picture and the report its own copy of the name, since both can run
    // after this call has returned.
    engine().subsystem<platform::WriteQueue>().write(
        fileName, [picture = std::move(picture)] { return picture.encodePng(platform::PngFormat::Rgb); },
        [fileName](bool written, const std::error_code&) {
            if (!written) Log::e("SCREENSHOT", fileName + ": cannot write the level picture; the previous one stays");
        });
    // True means the queue has the job, not that the file exists; a later failure shows only in
    // the log.
    return true;
}

// The source is read in place: a copy of a screen-sized texture cost more than the shrink itself.
bool ScreenShotCapture::shrinkAndWrite(const platform::PixelView& source, const std::string& fileName) {
    // The target size comes from the screen, not the source, so a source of other proportions is
    // stretched to the screen's.
    auto picture = scaleFrom(source, engine().screenWidth() / zipRate, engine().screenHeight() / zipRate, false);
    return picture && writePng(std::move(*picture), fileName);
}

void ScreenShotCapture::zipAndSave(int levelIndex, const platform::Texture& saveTexture) {
    // Has to come before shrinkAndWrite, which divides by zipRate unchecked.
    if (!zipRateFits()) return;
    shrinkAndWrite(saveTexture.view(), fileNameOf(levelIndex));
}

void ScreenShotCapture::savePlayArea(int levelIndex) {
    ensureFolder(path);
    savePlayAreaAs(fileNameOf(levelIndex));
}

bool ScreenShotCapture::savePlayAreaAs(const std::string& fileName) {
    if (!zipRateFits()) return false;
    // One picture per call: a view kept between them would hold its surface for nothing.
    platform::Renderer playArea(
        engine(), platform::RendererDef{nullptr, engine().screenWidth(), engine().screenHeight()});
    playArea.render();
    // frameView reads from playArea, which ends with this call. That is long enough: the scaling
    // finishes before shrinkAndWrite returns, and the queue gets a separate texture.
    return shrinkAndWrite(playArea.frameView(), fileName);
}

void ScreenShotCapture::StartScreenShot(int levelIndex) {
    ensureFolder(path);
    const platform::PixelRect screen{0, 0, engine().screenWidth(), engine().screenHeight()};
    // The file name is fixed now, though the pixels are read only at the end of the frame.
    startRoutine(std::make_unique<CaptureByRect>(*this, screen, fileNameOf(levelIndex)));
}

void ScreenShotCapture::captureScreen(platform::PixelRect mRect, const std::string& mFileName) {
    platform::Renderer* screen = engine().renderer();
    if (!screen || !screen->valid()) {
        Log::e("SCREENSHOT", "no screen to capture");
        return;
    }
    const platform::Texture frame = screen->capture();
    // The frame may be smaller than the rectangle, so the copy is cut to what it holds: 1920
    // columns asked of a 1600-wide frame from x 0 become 1600.
    const int width = std::min(mRect.width, frame.width() - mRect.x);
    const int height = std::min(mRect.height, frame.height() - mRect.y);
    if (width <= 0 || height <= 0) return;
    // A new texture for each capture, so a sprite still sharing the former one keeps its pixels.
    mTexture = std::make_shared<platform::Texture>(width, height);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * platform::Texture::kBytesPerPixel;
    const std::span<const std::uint8_t> from = frame.pixels();
    const std::span<std::uint8_t> to = mTexture->pixels();
    for (int y = 0; y < height; ++y) {
        // Byte offset of the row's first wanted pixel: with a 100-wide frame, x 10 and source row
        // 2, that is pixel 210 times the bytes per pixel. Rows are copied one by one because the
        // frame can be wider than the rectangle.
        const std::size_t source =
            (static_cast<std::size_t>(mRect.y + y) * static_cast<std::size_t>(frame.width()) +
             static_cast<std::size_t>(mRect.x)) *
            platform::Texture::kBytesPerPixel;
        std::copy_n(from.begin() + static_cast<std::ptrdiff_t>(source), rowBytes,
                    to.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * rowBytes));
    }
    // The sprite shares mTexture, which the shrinking below changes: listeners use it during the call.
    if (captureFinish) captureFinish(platform::Sprite::fromTexture(mTexture));
    // Checked only after the report, so listeners get the full-size picture even when the rate
    // rules out saving.
    if (!zipRateFits()) return;
    ThreadedScale(*mTexture, engine().screenWidth() / zipRate, engine().screenHeight() / zipRate, false);
    // Passed as a copy, not moved, because mTexture stays in use as a member and by the sprites
    // that share it.
    writePng(*mTexture, mFileName);
}

// --- Scaling --------------------------------------------------------------------------------------

void ScreenShotCapture::ScalePoint(platform::Texture& tex, int newWidth, int newHeight) {
    ThreadedScale(tex, newWidth, newHeight, false);
}

void ScreenShotCapture::ScaleBilinear(platform::Texture& tex, int newWidth, int newHeight) {
    ThreadedScale(tex, newWidth, newHeight, true);
}

platform::Color ScreenShotCapture::SourceColors::operator[](std::size_t i) const {
    const std::array<std::uint8_t, 4> b = pixels.rgba(i);
    return {kByteToFloat[b[0]], kByteToFloat[b[1]], kByteToFloat[b[2]], kByteToFloat[b[3]]};
}

void ScreenShotCapture::ThreadedScale(platform::Texture& tex, int newWidth, int newHeight, bool useBilinear) {
    // tex is replaced only after scaleFrom has returned, when no worker reads its pixels any more;
    // on a refusal it is left alone.
    if (auto scaled = scaleFrom(tex.view(), newWidth, newHeight, useBilinear)) tex = std::move(*scaled);
}

std::optional<platform::Texture> ScreenShotCapture::scaleFrom(const platform::PixelView& source, int newWidth,
                                                              int newHeight, bool useBilinear) {
    if (newWidth < 1 || newHeight < 1) {
        Log::e("SCREENSHOT", "cannot scale to " + std::to_string(newWidth) + "x" + std::to_string(newHeight));
        return std::nullopt;
    }
    if (source.size() == 0) {
        Log::e("SCREENSHOT", "nothing to scale");
        return std::nullopt;
    }
    texColors = {source};
    // Sized in full before any worker starts, so they write by index and the array never
    // reallocates under them.
    newColors.assign(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight), {});

    const int width = source.width;
    const int height = source.height;
    if (useBilinear) {
        // Bilinear steps cover the gaps between source pixels, one fewer than the pixels: 5
        // columns scaled to 8 give a step of 4 / 8 = 0.5.
        ratioX = 1.0f / (static_cast<float>(newWidth) / static_cast<float>(width - 1));
        ratioY = 1.0f / (static_cast<float>(newHeight) / static_cast<float>(height - 1));
    } else {
        ratioX = static_cast<float>(width) / static_cast<float>(newWidth);
        ratioY = static_cast<float>(height) / static_cast<float>(newHeight);
    }
    w = width;
    w2 = newWidth;

    // No more ranges than target rows, so each range has at least one row.
    const int cores = std::min(processorCount(), newHeight);
    {
        // Must happen before the workers start: a count left from the last scaling would end the
        // wait below too early.
        std::lock_guard lock(mutex);
        finishCount = 0;
    }
    void (*worker)(ThreadData) = useBilinear ? BilinearScale : PointScale;
    if (cores > 1) {
        // The division rounds down and the last range takes the rest: 270 rows on 4 cores give 67,
        // 67, 67 and 69.
        const int slice = newHeight / cores;
        std::vector<std::thread> threads;
        threads.reserve(static_cast<std::size_t>(cores - 1));
        for (int i = 0; i < cores - 1; ++i) {
            const ThreadData range(slice * i, slice * (i + 1));
            try {
                threads.emplace_back(worker, range);
            } catch (const std::system_error&) {
                // The worker counts its range done here too, so the total still reaches cores.
                worker(range);  // no thread to be had: the rows still get done, here
            }
        }
        worker(ThreadData(slice * (cores - 1), newHeight));
        {
            std::unique_lock lock(mutex);
            // The count includes the range run on this thread. Testing it under the lock also
            // covers workers that finished before the wait began, whose notification would
            // otherwise be missed.
            rangeFinished.wait(lock, [cores] { return finishCount >= cores; });
        }
        // Every range is done; joining only reaps threads that have finished their work.
        for (std::thread& t : threads) t.join();
    } else {
        worker(ThreadData(0, newHeight));
    }

    platform::Texture scaled(newWidth, newHeight);
    scaled.setPixels(newColors);
    // Nothing of a scaling stays between saves.
    texColors = {};
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<platform::Color>().swap(newColors);
    return scaled;
}

void ScreenShotCapture::rangeDone() {
    {
        std::lock_guard lock(mutex);
        ++finishCount;
    }
    // Sent after the lock is released, so the woken thread can take the mutex at once.
    rangeFinished.notify_all();
}

// Takes one source pixel per target pixel, without blending. Going from 10 columns to 4 the step
// is 2.5, so columns 0, 2, 5 and 7 are read.
void ScreenShotCapture::PointScale(ThreadData data) {
    for (int y = data.start; y < data.end; ++y) {
        // The row is cut to a whole number before it is multiplied by the width; a fraction left
        // in would shift the sampling sideways.
        const int rowBase = static_cast<int>(ratioY * static_cast<float>(y)) * w;
        for (int x = 0; x < w2; ++x) {
            const auto s =
                static_cast<std::size_t>(static_cast<float>(rowBase) + ratioX * static_cast<float>(x));
            // Needs no lock: ranges do not overlap, so no two workers write the same element.
            newColors[static_cast<std::size_t>(y * w2 + x)] = texColors[s];
        }
    }
    rangeDone();
}

// Blends the four source pixels around each sampling point, first along the upper and lower row,
// then between the two results.
void ScreenShotCapture::BilinearScale(ThreadData data) {
    // The sampling grid spans the source exactly: the far neighbour of the last row and column is itself.
    const int lastColumn = w - 1;
    const int lastRow = static_cast<int>(texColors.size()) / w - 1;
    for (int y = data.start; y < data.end; ++y) {
        const auto yFloor = static_cast<int>(std::floor(static_cast<float>(y) * ratioY));
        // y1 and y2 are indexes of the first pixel in a row, not row numbers, so a column can be
        // added directly.
        const int y1 = std::min(yFloor, lastRow) * w;
        const int y2 = std::min(yFloor + 1, lastRow) * w;
        const float yLerp = static_cast<float>(y) * ratioY - static_cast<float>(yFloor);
        for (int x = 0; x < w2; ++x) {
            const auto xFloor = static_cast<int>(std::floor(static_cast<float>(x) * ratioX));
            const float xLerp = static_cast<float>(x) * ratioX - static_cast<float>(xFloor);
            const int x1 = std::min(xFloor, lastColumn);
            // The clamp keeps the right neighbour in its row; in a source one column wide both
            // neighbours are column 0.
            const int x2 = std::min(xFloor + 1, lastColumn);
            const platform::Color a = ColorLerpUnclamped(texColors[static_cast<std::size_t>(y1 + x1)],
                                                         texColors[static_cast<std::size_t>(y1 + x2)], xLerp);
            const platform::Color b = ColorLerpUnclamped(texColors[static_cast<std::size_t>(y2 + x1)],
                                                         texColors[static_cast<std::size_t>(y2 + x2)], xLerp);
            newColors[static_cast<std::size_t>(y * w2 + x)] = ColorLerpUnclamped(a, b, yLerp);
        }
    }
    rangeDone();
}

// The weight is not limited: 0.25 between 0.2 and 0.6 gives 0.3, and a weight outside 0 to 1 runs
// past the end colours. BilinearScale passes only the fractional part of a position.
platform::Color ScreenShotCapture::ColorLerpUnclamped(platform::Color c1, platform::Color c2, float value) {
    return {c1.r + (c2.r - c1.r) * value, c1.g + (c2.g - c1.g) * value, c1.b + (c2.b - c1.b) * value,
            c1.a + (c2.a - c1.a) * value};
}
