// Saves a level picture: the play screen shrunk by `zipRate`, as an RGB PNG "Level_N.png" in the picture
// folder. The shrinking runs on worker threads that share the static pixel arrays below; the main thread
// takes the last slice and waits for the others, so two scalings never overlap. The shrunk picture is then
// encoded and written on the engine's write queue, off the frame; a tile settles the file before reading it.
// Depends on the engine (core, render, app, store), progress/ and the shared Singleton.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "gameplay/PlayAreaCapture.h"
#include "platform/core/Math.h"
#include "platform/render/PixelView.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "shared/Singleton.h"

// The play screen asks for its pictures as PlayAreaCapture.
class ScreenShotCapture : public Singleton<ScreenShotCapture>, public PlayAreaCapture {
public:
    // Target rows [start, end) of one worker.
    struct ThreadData {
        int start = 0;
        int end = 0;
        ThreadData(int s, int e) : start(s), end(e) {}
    };

    ScreenShotCapture();
    ~ScreenShotCapture() override;

    // The saved picture is (screen width / zipRate) x (screen height / zipRate).
    int zipRate = 4;
    std::shared_ptr<platform::Texture> mTexture;

    // The picture folder: persistent data path + "/screenshot/". Set when first active.
    static inline std::string path;
    // 0: the processors this process may run on. Tests and benchmarks pin it to try the one-thread path.
    static inline int processorCountOverride = 0;

    // Shrinks a copy of `saveTexture` to the screen's size / zipRate and asks for the level's file to be
    // written. A failed write leaves the previous file in place.
    void zipAndSave(int levelIndex, const platform::Texture& saveTexture);
    // Captures the whole screen at the end of this frame, reports it to captureFinish, then saves it.
    void StartScreenShot(int levelIndex);
    // Renders the play area (the main camera's world, no interface) off screen and saves it. The off-screen
    // view exists only for this call.
    void savePlayArea(int levelIndex) override;
    // The same picture written to `fileName` (in the data folder, whose folder exists), off the frame as
    // every picture is; false when none could be made or its write was refused (logged).
    bool savePlayAreaAs(const std::string& fileName);

    static void ScalePoint(platform::Texture& tex, int newWidth, int newHeight);
    static void ScaleBilinear(platform::Texture& tex, int newWidth, int newHeight);
    // Resizes `tex` in place. Main thread only; returns after every slice is done, with the shared arrays
    // given back. An empty target size is refused with an error line and leaves `tex` as it was.
    static void ThreadedScale(platform::Texture& tex, int newWidth, int newHeight, bool useBilinear);
    static void PointScale(ThreadData data);
    static void BilinearScale(ThreadData data);
    static platform::Color ColorLerpUnclamped(platform::Color c1, platform::Color c2, float value);

protected:
    void start() override;

private:
    class CaptureByRect;

    // The source pixels as float colours, row by row. A pixel is converted when a worker reads it, so a
    // shrink converts only the pixels it samples (one in 16 at the default rate), not the whole screen.
    struct SourceColors {
        platform::PixelView pixels;
        platform::Color operator[](std::size_t i) const;
        std::size_t size() const { return pixels.size(); }
    };

    std::string fileNameOf(int levelIndex) const;
    void captureScreen(platform::PixelRect mRect, const std::string& mFileName);
    bool zipRateFits() const;
    // False when no picture was made or its write is refused at once.
    bool shrinkAndWrite(const platform::PixelView& source, const std::string& fileName);
    // Encodes and writes off the frame; a failure there logs one line. False when refused at once (a path
    // that leaves the data folder).
    bool writePng(platform::Texture picture, const std::string& fileName);
    // ThreadedScale from pixels read in place, into a new texture; empty (after an error line) for an empty
    // source or target.
    static std::optional<platform::Texture> scaleFrom(const platform::PixelView& source, int newWidth,
                                                      int newHeight, bool useBilinear);
    static void rangeDone();

    // Shared with the workers: written before they start, then only read (newColors: each its rows).
    static inline SourceColors texColors;
    static inline std::vector<platform::Color> newColors;
    static inline int w = 0;
    static inline int w2 = 0;
    static inline float ratioX = 0.0f;
    static inline float ratioY = 0.0f;
    static inline int finishCount = 0;
    static inline std::mutex mutex;
    // Told by each worker as it counts its range done; the main thread waits on it, under `mutex`.
    static inline std::condition_variable rangeFinished;
};
