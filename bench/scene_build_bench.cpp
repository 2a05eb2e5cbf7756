// How long a play-scene build takes once the process has built one: a fresh engine starting the play
// scene with its level (as the level checker and the tests do), and a retry in the same engine (as the
// player sees it), each through the frame that first runs the scene. Decoded pictures and painted art are
// made by the first build of the process only. Counters: "first_ms" (that first build), "ms" and the goal
// "goal_ms".
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "BenchPlayScene.h"
#include "platform/core/Engine.h"
#include "scenes/Scenes.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kGoalMs = 10.0;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The process's first build, measured once whichever benchmark runs first.
double firstBuildMs() {
    static const double ms = [] {
        auto engine = bench_support::playEngine(false, 1);
        const auto start = Clock::now();
        engine->startWith(Scenes::kGame);
        engine->frame();
        return msSince(start);
    }();
    return ms;
}

void report(benchmark::State& state, double totalMs) {
    state.counters["first_ms"] = firstBuildMs();
    state.counters["ms"] = totalMs / static_cast<double>(state.iterations());
    state.counters["goal_ms"] = kGoalMs;
}

void PlaySceneInANewEngine(benchmark::State& state) {
    firstBuildMs();
    double total = 0.0;
    for (auto _ : state) {
        auto engine = bench_support::playEngine(false, static_cast<int>(state.range(0)));
        const auto start = Clock::now();
        engine->startWith(Scenes::kGame);
        engine->frame();
        total += msSince(start);
    }
    report(state, total);
}
BENCHMARK(PlaySceneInANewEngine)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

void PlaySceneRetry(benchmark::State& state) {
    firstBuildMs();
    auto engine = bench_support::playEngine(false, static_cast<int>(state.range(0)));
    engine->startWith(Scenes::kGame);
    engine->frame();
    double total = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        engine->loadScene(Scenes::kGame);
        engine->frame();  // tears the scene down and builds it again
        engine->frame();  // its first frame
        total += msSince(start);
    }
    report(state, total);
}
BENCHMARK(PlaySceneRetry)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace
