// A whole session in the real program, every frame drawn at 1080 x 1920: levels 1 to 20 solved as their
// hints show, each win with its level picture, the win dialog, the interstitials that every third move
// brings, and the rating prompt after level 15. The session is played once in this process to record its
// input, then replayed by `inkfall --headless --frame-times`; its frame log gives the counters p99_ms
// (goal 16.7) and max_ms (goal 33), and the program's peak memory peak_MiB (goal 64 MB = 61 MiB).
// Run it pinned to the cores a phone-class budget assumes: taskset -c 0,1.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "GameProgram.h"
#include "gameplay/GameController.h"
#include "level/Level.h"
#include "level/LevelFile.h"
#include "platform/app/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/LogChannel.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecording.h"
#include "platform/render/Camera.h"
#include "platform/runtime/StandardSubsystems.h"
#include "platform/ui/UITree.h"
#include "progress/GameDataManager.h"
#include "scenes/Scenes.h"
#include "ui/RatingPlugins.h"

namespace {

namespace fs = std::filesystem;
using platform::Vector2;

constexpr int kLastLevel = 20;
constexpr double kGoalP99Ms = 1000.0 / 60.0;
constexpr double kGoalMaxMs = 33.0;
constexpr double kGoalPeakMiB = 64e6 / (1024.0 * 1024.0);

// Plays the session in process, headless, recording its input from the first frame.
class Session {
public:
    explicit Session(const fs::path& dataDir) {
        platform::log::setEcho(false);
        platform::EngineDef def;
        def.assetsRoot = INKFALL_SOURCE_ASSETS;
        def.persistentDataPath = dataDir;
        engine_ = std::make_unique<platform::Engine>(def);
        platform::installStandardSubsystems(*engine_);
        Scenes::registerAll(*engine_);
        engine_->input().startRecording();
        GameDataManager::instance().setLevelForGameScene(1);
        engine_->startWith(Scenes::kGame);
    }

    // False when a level was not won or a button the session needs was not there.
    bool play() {
        for (int level = 1; level <= kLastLevel; ++level) {
            if (GameController::instance->currentLevelIndex != level) return false;
            seconds(2.1);  // the target shows
            if (!solveAsTheHintShows(level)) return false;
            if (!until([] { return GameController::instance->isWin; }, 15 * 60)) return false;
            seconds(4.0);  // the win dialog's stars, and the rating prompt 3.5 s after the contact
            if (ratingOpen()) {
                seconds(2.0);
                if (!press("OnCloseClick")) return false;
            }
            seconds(0.5);
            if (!press("nextLevel")) return false;
            frames(2);
            if (!shows("HouseAds/Interstitial")) continue;
            seconds(2.5);  // its close button shows after a short delay
            if (!press("closeInterstitial")) return false;
            frames(2);
        }
        seconds(1.0);
        return true;
    }

    long frameCount() const { return engine_->time().frameCount; }
    bool save(const fs::path& file) const { return engine_->input().recording()->save(file); }

private:
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->frame();
    }
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60.0))); }
    template <class Done>
    bool until(Done done, int most) {
        for (int i = 0; i < most; ++i) {
            if (done()) return true;
            engine_->frame();
        }
        return done();
    }

    Vector2 screen(Vector2 world) const {
        return platform::Camera::main(*engine_)->worldToScreenPoint({world.x, world.y, 0.0f}).xy();
    }

    bool solveAsTheHintShows(int level) {
        const auto text = engine_->resources().readText("levels/Level_" + std::to_string(level), {".json"});
        if (!text) return false;
        const auto data = parseLevelFile(*text, "level");
        if (!data) return false;
        const Vector2 origin = GameController::instance->currentLevel->transform().position().xy();
        platform::Input& input = engine_->input();
        for (const auto& stroke : data->hint) {
            input.scriptMouseDown(0, screen(stroke.points.front() + origin));
            frames(1);
            for (std::size_t i = 0; i + 1 < stroke.points.size(); ++i) {
                const Vector2 a = stroke.points[i] + origin;
                const Vector2 b = stroke.points[i + 1] + origin;
                const int steps =
                    std::max(1, static_cast<int>(std::ceil(Vector2::distance(a, b) / (4.0f / 60.0f))));
                for (int s = 1; s <= steps; ++s) {
                    input.scriptMouseMove(
                        screen(a + (b - a) * (static_cast<float>(s) / static_cast<float>(steps))));
                    frames(1);
                }
            }
            frames(6);
            input.scriptMouseUp(0, screen(stroke.points.back() + origin));
            frames(1);
        }
        return true;
    }

    bool ratingOpen() const {
        for (const platform::UINode& node : platform::listUIElements(*engine_))
            if (node.handler && *node.handler == "OnCloseClick") return true;
        return false;
    }
    bool shows(std::string_view path) const {
        for (const platform::UINode& node : platform::listUIElements(*engine_))
            if (node.path == path) return true;
        return false;
    }
    bool press(std::string_view handler) {
        for (const platform::UINode& node : platform::listUIElements(*engine_))
            if (node.handler && *node.handler == handler && node.interactable) {
                const Vector2 p{node.rect.x + node.rect.width * 0.5f, node.rect.y + node.rect.height * 0.5f};
                platform::Input& input = engine_->input();
                input.scriptMouseMove(p);
                input.scriptMouseDown(0, p);
                frames(1);
                input.scriptMouseUp(0, p);
                frames(1);
                return true;
            }
        return false;
    }

    std::unique_ptr<platform::Engine> engine_;
};

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size()))) - 1;
    return values[std::min(at, values.size() - 1)];
}

void WholeSessionFrameTimes(benchmark::State& state) {
    const fs::path scratch =
        fs::temp_directory_path() / ("inkfall-session-bench-" + std::to_string(getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch / "record");
    const fs::path recording = scratch / "session.jsonl";
    long frames = 0;
    {
        Session session(scratch / "record");
        if (!session.play() || !session.save(recording)) {
            state.SkipWithError("the scripted session did not get through its levels");
            return;
        }
        frames = session.frameCount();
    }
    for (auto _ : state) {
        fs::remove_all(scratch / "replay");
        const auto run =
            bench_support::runGame({"--headless", "--level", "1", "--data-dir", (scratch / "replay").string(),
                                    "--input", recording.string(), "--frames", std::to_string(frames)});
        if (run.status != 0 || static_cast<long>(run.frameMs.size()) != frames) {
            state.SkipWithError("the replay did not run every frame");
            break;
        }
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["p99_ms"] = percentile(run.frameMs, 0.99);
        state.counters["p99_goal_ms"] = kGoalP99Ms;
        const auto longest = std::max_element(run.frameMs.begin(), run.frameMs.end());
        state.counters["max_ms"] = *longest;
        // Where the longest frame falls, to find it again in a frame log of the same session.
        state.counters["max_frame"] = static_cast<double>(longest - run.frameMs.begin() + 1);
        state.counters["max_goal_ms"] = kGoalMaxMs;
        state.counters["over_16.7ms"] = static_cast<double>(
            std::count_if(run.frameMs.begin(), run.frameMs.end(), [](double ms) { return ms > kGoalP99Ms; }));
        state.counters["peak_MiB"] = run.peakMiB;
        state.counters["peak_goal_MiB"] = kGoalPeakMiB;
    }
    fs::remove_all(scratch);
}
BENCHMARK(WholeSessionFrameTimes)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
