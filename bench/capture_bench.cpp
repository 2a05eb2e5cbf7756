// What saving a level picture costs. The shrink of a 1080 x 1920 screen to 270 x 480 (nearest) against a
// plain copy of the pixels it keeps, as "shrink/direct"; on one thread against the cores this process may
// use, as "speedup"; and the whole save at a win (off-screen render of the play area, shrink, PNG, write)
// against a 16.7 ms frame, as "save/frame" (it shares the win's frame with everything else: keep it small),
// and until the file is written ("written_ms": the encode and the write run off the frame).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <span>
#include <string>

#include "gameplay/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/LogChannel.h"
#include "platform/core/Processors.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/runtime/StandardSubsystems.h"
#include "platform/store/WriteQueue.h"
#include "progress/GameDataManager.h"
#include "scenes/Scenes.h"
#include "screenshots/ScreenShotCapture.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameMs = 1000.0 / 60.0;

// The double-based duration keeps fractions of a millisecond, which a cast to whole milliseconds
// would drop.
double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The fixed seed makes every run shrink the same bytes. The cast keeps the low 8 bits of each
// random number.
platform::Texture noisyScreen() {
    platform::Texture t(1080, 1920);
    std::mt19937 random(3);
    for (std::uint8_t& b : t.pixels()) b = static_cast<std::uint8_t>(random());
    return t;
}

// Scales a fresh copy on each call, because the scaling changes the texture it is given and the
// source must serve the next call at full size. The copy is made before the clock starts, so it is
// not in the returned time.
double timedScale(const platform::Texture& source, int processors) {
    // This static setting outlives the call, so the benchmark has to put it back once its loop is
    // done.
    ScreenShotCapture::processorCountOverride = processors;
    platform::Texture tex = source;
    const Clock::time_point start = Clock::now();
    ScreenShotCapture::ScalePoint(tex, 270, 480);
    const double ms = msSince(start);
    benchmark::DoNotOptimize(tex.pixels().data());
    return ms;
}

// Every fourth pixel of every fourth row, as bytes: the least any 4x nearest shrink can cost.
double timedDirectCopy(const platform::Texture& source) {
    const Clock::time_point start = Clock::now();
    platform::Texture out(270, 480);
    const std::span<const std::uint8_t> from = source.pixels();
    const std::span<std::uint8_t> to = out.pixels();
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 270; ++x)
            std::memcpy(&to[static_cast<std::size_t>(y * 270 + x) * 4],
                        &from[(static_cast<std::size_t>(4 * y) * 1080 + static_cast<std::size_t>(4 * x)) * 4],
                        4);
    const double ms = msSince(start);
    benchmark::DoNotOptimize(out.pixels().data());
    return ms;
}

void ShrinkAgainstDirectCopy(benchmark::State& state) {
    const platform::Texture source = noisyScreen();
    double shrink = 0.0;
    double direct = 0.0;
    for (auto _ : state) {
        shrink += timedScale(source, platform::usableProcessors());
        direct += timedDirectCopy(source);
    }
    ScreenShotCapture::processorCountOverride = 0;
    const auto n = static_cast<double>(state.iterations());
    state.counters["shrink_ms"] = shrink / n;
    state.counters["direct_ms"] = direct / n;
    state.counters["shrink/direct"] = shrink / direct;
}
BENCHMARK(ShrinkAgainstDirectCopy)->Iterations(30)->Unit(benchmark::kMillisecond);

void ShrinkOneThreadAgainstAllCores(benchmark::State& state) {
    const platform::Texture source = noisyScreen();
    const int cores = platform::usableProcessors();
    double one = 0.0;
    double all = 0.0;
    for (auto _ : state) {
        one += timedScale(source, 1);
        all += timedScale(source, cores);
    }
    ScreenShotCapture::processorCountOverride = 0;
    const auto n = static_cast<double>(state.iterations());
    state.counters["one_thread_ms"] = one / n;
    state.counters["all_cores_ms"] = all / n;
    state.counters["cores"] = cores;
    state.counters["speedup"] = one / all;
}
BENCHMARK(ShrinkOneThreadAgainstAllCores)->Iterations(30)->Unit(benchmark::kMillisecond);

// A packaged level with a stroke drawn.
class PlayScene {
public:
    PlayScene()
        : dir_(std::filesystem::temp_directory_path() /
               ("inkfall-capture-bench-" + std::to_string(getpid()))) {
        platform::log::setEcho(false);
        platform::EngineDef def;
        def.assetsRoot = INKFALL_SOURCE_ASSETS;
        def.persistentDataPath = dir_;
        engine_ = std::make_unique<platform::Engine>(def);
        platform::installStandardSubsystems(*engine_);
        Scenes::registerAll(*engine_);
        GameDataManager::instance().setLevelForGameScene(kLevel);
        engine_->startWith(Scenes::kGame);
        for (int i = 0; i < 130; ++i) engine_->frame();
        drawStroke();
        std::filesystem::create_directories(dir_ / "screenshot");
    }
    ~PlayScene() {
        engine_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    ScreenShotCapture& capture() { return *ScreenShotCapture::Instance(); }
    platform::Engine& engine() { return *engine_; }
    static constexpr int kLevel = 7;

private:
    // Each input event gets its own frame. The 30 moves advance by (0.12, 0.02) from (-1.8, -3.0),
    // so the last lands on (1.8, -2.4), exactly where the button is released.
    void drawStroke() {
        platform::Input& input = engine_->input();
        const auto screen = [&](float x, float y) {
            return platform::Camera::main(*engine_)->worldToScreenPoint({x, y, 0.0f}).xy();
        };
        input.scriptMouseDown(0, screen(-1.8f, -3.0f));
        engine_->frame();
        for (int i = 1; i <= 30; ++i) {
            input.scriptMouseMove(
                screen(-1.8f + 0.12f * static_cast<float>(i), -3.0f + 0.02f * static_cast<float>(i)));
            engine_->frame();
        }
        input.scriptMouseUp(0, screen(1.8f, -2.4f));
        engine_->frame();
    }

    std::filesystem::path dir_;
    std::unique_ptr<platform::Engine> engine_;
};

void PictureSaveAgainstFrame(benchmark::State& state) {
    PlayScene scene;
    platform::WriteQueue& writes = scene.engine().subsystem<platform::WriteQueue>();
    double save = 0.0;
    double written = 0.0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        scene.capture().savePlayArea(PlayScene::kLevel);
        save += msSince(start);
        writes.settleAll();
        written += msSince(start);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["save_ms"] = save / n;
    state.counters["save/frame"] = save / n / kFrameMs;
    // Until the file is on disk: the encode and the write run on the write queue, off the frame.
    state.counters["written_ms"] = written / n;
}
BENCHMARK(PictureSaveAgainstFrame)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
