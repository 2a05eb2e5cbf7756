// How long the program takes to show something: from the fork to the end of the first frame headless (goal
// 50 ms), and to the first frame presented on a window (goal 150 ms; needs a display, for example
// xvfb-run -a -s "-screen 0 720x1280x24"). Each start uses a fresh data folder, as a first start does.
// The time comes from the program's --frame-times log, whose first line arrives when the first frame ends
// (on a window, once it is shown).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "GameProgram.h"

namespace {

namespace fs = std::filesystem;

void timeStarts(benchmark::State& state, std::vector<std::string> args, double goalMs) {
    const fs::path data = fs::temp_directory_path() / ("inkfall-start-bench-" + std::to_string(getpid()));
    args.push_back("--data-dir");
    args.push_back(data.string());
    std::vector<double> starts;
    for (auto _ : state) {
        fs::remove_all(data);
        const auto run = bench_support::runGame(args);
        if (run.status != 0 || run.frameMs.empty()) {
            state.SkipWithError("the program did not run its frame");
            break;
        }
        starts.push_back(run.firstFrameAfterMs);
    }
    fs::remove_all(data);
    if (starts.empty()) return;
    std::sort(starts.begin(), starts.end());
    state.counters["median_ms"] = starts[starts.size() / 2];
    state.counters["best_ms"] = starts.front();
    state.counters["goal_ms"] = goalMs;
}

void HeadlessStartToFirstFrame(benchmark::State& state) {
    timeStarts(state, {"--headless", "--frames", "1"}, 50.0);
}
BENCHMARK(HeadlessStartToFirstFrame)->Iterations(15)->Unit(benchmark::kMillisecond);

void WindowStartToFirstPresent(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: run under xvfb-run");
        for (auto _ : state) {
        }
        return;
    }
    // The display's own driver and renderer, not the dummy ones scripts/bench sets for the headless runs.
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_RENDER_DRIVER");
    timeStarts(state, {"--frames", "1"}, 150.0);
}
BENCHMARK(WindowStartToFirstPresent)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace
