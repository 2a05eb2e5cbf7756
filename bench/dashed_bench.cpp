// Dash extraction of a hint picture at level start (it runs twice per picture: ink budget and pen
// paths), against a 16.7 ms frame. The walk alone is measured too, to see what the outline costs.
// A frame runs, untimed, after each extraction: Box2D scans its pending proxy moves linearly when a
// fixture goes, and only a world step empties that list, as it does in the game.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "level/DashedHandler.h"
#include "level/DashedPicture.h"
#include "platform/core/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/StandardSubsystems.h"

namespace {

// A bent stroke of about 6.9 units: 69 dashes, longer than any hint a level carries.
std::vector<platform::Vector2> longStroke() {
    return {{-2.0f, 2.0f}, {-0.5f, 0.8f}, {1.0f, 0.2f}, {2.0f, -1.2f}, {1.2f, -2.6f}};
}

struct Scene {
    Scene() {
        platform::EngineDef def;
        def.persistentDataPath = std::filesystem::temp_directory_path() / "inkfall-dashed-bench";
        engine = std::make_unique<platform::Engine>(def);
        platform::installStandardSubsystems(*engine);
        const DashedPicture picture = makeDashedPicture(longStroke());
        platform::GameObject& o = engine->createObject("Dashed");
        o.transform().setPosition({picture.centre.x, picture.centre.y, 0.0f});
        renderer = &o.addComponent<platform::SpriteRenderer>();
        renderer->setSprite(picture.sprite);
    }
    std::unique_ptr<platform::Engine> engine;
    platform::SpriteRenderer* renderer = nullptr;
};

void DashExtraction(benchmark::State& state) {
    Scene scene;
    std::size_t dashes = 0;
    for (auto _ : state) {
        const auto points = DashedHandler::getDashedPositionFromSprite(*scene.renderer);
        dashes = points.size();
        benchmark::DoNotOptimize(points.data());
        state.PauseTiming();
        scene.engine->frame();
        state.ResumeTiming();
    }
    state.counters["dashes"] = static_cast<double>(dashes);
}
BENCHMARK(DashExtraction)->Unit(benchmark::kMillisecond);

// What level start does: the budget and the pen paths both extract, within one frame.
void DashExtractionTwiceInOneFrame(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DashedHandler::getDashedPositionFromSprite(*scene.renderer).data());
        benchmark::DoNotOptimize(DashedHandler::getDashedPositionFromSprite(*scene.renderer).data());
        state.PauseTiming();
        scene.engine->frame();
        state.ResumeTiming();
    }
}
BENCHMARK(DashExtractionTwiceInOneFrame)->Unit(benchmark::kMillisecond);

// A hidden picture (a manual hint not unlocked): no fixtures are made.
void DashExtractionHidden(benchmark::State& state) {
    Scene scene;
    scene.renderer->gameObject().setActive(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(DashedHandler::getDashedPositionFromSprite(*scene.renderer).data());
}
BENCHMARK(DashExtractionHidden)->Unit(benchmark::kMillisecond);

void DashWalkOnly(benchmark::State& state) {
    Scene scene;
    const auto walked = DashedHandler::getDashedPositionFromSprite(*scene.renderer);
    std::vector<platform::Vector2> shuffled(walked.rbegin(), walked.rend());
    for (auto _ : state) benchmark::DoNotOptimize(DashedHandler::orderDashes(shuffled).data());
}
BENCHMARK(DashWalkOnly)->Unit(benchmark::kMillisecond);

// A zigzag of N dashes listed in reverse, the loader's limit (1,000) and far beyond it: the walk must stay
// near-linear in the dashes, not quadratic.
void DashWalkOfManyDashes(benchmark::State& state) {
    std::vector<platform::Vector2> dashes;
    const int count = static_cast<int>(state.range(0));
    for (int i = count - 1; i >= 0; --i) {
        const float t = 0.1f * static_cast<float>(i);
        dashes.push_back({std::fmod(t, 4.0f), 0.4f * std::floor(t / 4.0f)});
    }
    for (auto _ : state) benchmark::DoNotOptimize(DashedHandler::orderDashes(dashes).data());
    state.SetComplexityN(count);
}
BENCHMARK(DashWalkOfManyDashes)->Arg(1000)->Arg(24000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
