// What saving a level picture costs. The shrink of a 1080 x 1920 screen to 270 x 480 (nearest) on one
// thread against all cores, as the counter "speedup"; and the whole save at a win (off-screen render of
// the play area with the level's static layer, shrink, PNG, write) against a 16.7 ms frame, as
// "save/frame", next to a render of the same play area without the layer.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "gameplay/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/LogChannel.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/runtime/StandardSubsystems.h"
#include "progress/GameDataManager.h"
#include "scenes/Scenes.h"
#include "screenshots/ScreenShotCapture.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameMs = 1000.0 / 60.0;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

platform::Texture noisyScreen() {
    platform::Texture t(1080, 1920);
    std::mt19937 random(3);
    for (std::uint8_t& b : t.pixels()) b = static_cast<std::uint8_t>(random());
    return t;
}

double timedScale(const platform::Texture& source, int processors) {
    ScreenShotCapture::processorCountOverride = processors;
    platform::Texture tex = source;
    const Clock::time_point start = Clock::now();
    ScreenShotCapture::ScalePoint(tex, 270, 480);
    const double ms = msSince(start);
    benchmark::DoNotOptimize(tex.pixels().data());
    return ms;
}

void ShrinkOneThreadAgainstAllCores(benchmark::State& state) {
    const platform::Texture source = noisyScreen();
    const int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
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

// A packaged level after its first frame (the static layer is kept then), with a stroke drawn.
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
    platform::Renderer plain(scene.engine(), platform::RendererDef{nullptr, 1080, 1920});
    double save = 0.0;
    double noLayer = 0.0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        scene.capture().savePlayArea(PlayScene::kLevel);
        save += msSince(start);
        start = Clock::now();
        plain.render();
        benchmark::DoNotOptimize(plain.capture().pixels().data());
        noLayer += msSince(start);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["save_ms"] = save / n;
    state.counters["render_without_layer_ms"] = noLayer / n;
    state.counters["save/frame"] = save / n / kFrameMs;
}
BENCHMARK(PictureSaveAgainstFrame)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
