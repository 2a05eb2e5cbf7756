// What the play screen's interface costs: a 1080 x 1920 software-rendered frame of level 1 with the HUD
// and an open win dialog (its stars shown), against the same frame with the interface switched off, in
// the same run. The ratio is printed as the counter "ui/bare"; it should stay at or below 1.2.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchPlayScene.h"
#include "BlockTiming.h"
#include "ui/GameUIController.h"
#include "ui/WinDialog.h"

namespace {

std::unique_ptr<platform::Engine> playScreenWithWinDialog() {
    auto engine = bench_support::playScene(true);
    for (int i = 0; i < 150; ++i) engine->frame();  // the target is revealed
    GameUIController::instance->showWinDialog();
    for (int i = 0; i < 180; ++i) engine->frame();  // every star and its effect has come
    return engine;
}

void PlayScreenFrameAgainstNoInterface(benchmark::State& state) {
    auto engine = playScreenWithWinDialog();
    platform::GameObject* canvas = engine->find("Canvas");
    const auto frame = [&] { engine->frame(); };
    const auto times = bench_support::timeInBlocks(
        state, 30, frame, frame, [&] { canvas->setActive(true); }, [&] { canvas->setActive(false); });
    bench_support::reportRatio(state, "ui", times);
}
BENCHMARK(PlayScreenFrameAgainstNoInterface)->Iterations(20)->Unit(benchmark::kMicrosecond);

}  // namespace
