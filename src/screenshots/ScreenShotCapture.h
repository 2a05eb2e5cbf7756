// Saves a level picture: the play screen shrunk by `zipRate`, as an RGB PNG "Level_N.png" in the picture
// folder. The shrinking runs on worker threads that share the static pixel arrays below; the main thread
// takes the last slice and waits for the others, so two scalings never overlap.
// Depends on the engine (core, render, app, store), progress/ and the shared Singleton.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "gameplay/PlayAreaCapture.h"
#include "platform/core/Math.h"
#include "platform/render/Sprite.h"
#include "shared/Singleton.h"

namespace platform {
class Renderer;
class Texture;
}  // namespace platform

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
    // 0: the machine's processor count. Tests and benchmarks pin it to try the one-thread path.
    static inline int processorCountOverride = 0;

    // Shrinks a copy of `saveTexture` to the screen's size / zipRate and writes the level's file. A failed
    // write leaves the previous file in place.
    void zipAndSave(int levelIndex, const platform::Texture& saveTexture);
    // Captures the whole screen at the end of this frame, reports it to captureFinish, then saves it.
    void StartScreenShot(int levelIndex);
    // Renders the play area (the main camera's world, no interface) off screen and saves it.
    void savePlayArea(int levelIndex) override;

    static void ScalePoint(platform::Texture& tex, int newWidth, int newHeight);
    static void ScaleBilinear(platform::Texture& tex, int newWidth, int newHeight);
    // Resizes `tex` in place. Main thread only; returns after every slice is done. An empty target size is
    // refused with an error line and leaves `tex` as it was.
    static void ThreadedScale(platform::Texture& tex, int newWidth, int newHeight, bool useBilinear);
    static void PointScale(ThreadData data);
    static void BilinearScale(ThreadData data);
    static platform::Color ColorLerpUnclamped(platform::Color c1, platform::Color c2, float value);

protected:
    void start() override;
    void update() override;

private:
    class CaptureByRect;

    std::string fileNameOf(int levelIndex) const;
    platform::Renderer& playArea();
    void captureScreen(platform::PixelRect mRect, const std::string& mFileName);
    bool zipRateFits() const;
    void shrinkAndWrite(platform::Texture& tex, const std::string& fileName);
    static void fillTexColors(std::span<const std::uint8_t> bytes, int processors);

    // The off-screen view of the play area, with the level's static layer kept from the first frame.
    std::unique_ptr<platform::Renderer> playArea_;
    bool staticLayerKept_ = false;

    // Shared with the workers: written before they start, then only read (newColors: each its rows).
    static inline std::vector<platform::Color> texColors;
    static inline std::vector<platform::Color> newColors;
    static inline int w = 0;
    static inline int w2 = 0;
    static inline float ratioX = 0.0f;
    static inline float ratioY = 0.0f;
    static inline int finishCount = 0;
    static inline std::mutex mutex;
};
