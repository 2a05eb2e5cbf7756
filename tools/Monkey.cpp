// Plays every packaged level with random input, headless: strokes, taps, long scribbles over one spot,
// points off the screen, touches, and events in odd orders (releases without a press, presses held to the
// end, two presses in one frame). A session fails on a frame that takes more than 100 ms to simulate, on a
// body or summary that is not a finite number (frames are timed in processor time, so a busy machine does
// not fail them); a crash or a Box2D assert ends the process. One JSON line
// per level, then exit 1 if any session failed. Same seed, same input.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "app/Summary.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogChannel.h"
#include "platform/input/Input.h"
#include "platform/runtime/StandardSubsystems.h"
#include "progress/GameDataManager.h"
#include "scenes/Scenes.h"

namespace {

using platform::Vector2;
namespace fs = std::filesystem;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

struct Options {
    fs::path assets = "assets";
    unsigned seed = 1;
    int sessions = 3;         // per level
    int frames = 600;         // per session
    int scribblePoints = 60;  // the longest scribble
    double frameBudgetMs = 100.0;
    std::vector<int> levels;  // empty: every packaged level
};

struct Outcome {
    int frames = 0;
    double slowestMs = 0.0;
    std::string state;  // the play scene's at the end
    int strokes = 0;
    std::vector<std::string> problems;
};

class Monkey {
public:
    Monkey(const Options& options, int level, unsigned seed) : options_(options), random_(seed) {
        dataDir_ = fs::temp_directory_path() /
                   ("inkfall-monkey-" + std::to_string(::getpid()) + "-" + std::to_string(level));
        fs::remove_all(dataDir_);
        platform::EngineDef def;
        def.assetsRoot = options.assets;
        def.persistentDataPath = dataDir_;
        def.headless = true;
        def.screenWidth = kWidth;
        def.screenHeight = kHeight;
        engine_ = std::make_unique<platform::Engine>(def);
        platform::installStandardSubsystems(*engine_);
        Scenes::registerAll(*engine_);
        GameDataManager::instance().setLevelForGameScene(level);
        engine_->startWith(Scenes::kGame);
    }
    ~Monkey() {
        engine_.reset();
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }

    Outcome play() {
        while (outcome_.frames < options_.frames) act();
        checkSummary();
        return outcome_;
    }

private:
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }

    // Mostly on the screen, sometimes beyond its edges by up to a screen size.
    Vector2 point() {
        if (chance(0.1))
            return {static_cast<float>(uniform(-kWidth, 2 * kWidth)),
                    static_cast<float>(uniform(-kHeight, 2 * kHeight))};
        return {static_cast<float>(uniform(0, kWidth)), static_cast<float>(uniform(0, kHeight))};
    }

    Vector2 near(Vector2 p, int spread) {
        return {p.x + static_cast<float>(uniform(-spread, spread)),
                p.y + static_cast<float>(uniform(-spread, spread))};
    }

    platform::Input& input() { return engine_->input(); }

    // The frame's processor time: what it cost, however busy the machine is.
    static double cpuMs() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
    }

    void frame() {
        const double start = cpuMs();
        engine_->frame();
        const double ms = cpuMs() - start;
        // A retry's frames build the scene anew: loading, not simulation.
        const bool loading = loadingFrames_ > 0;
        if (loading) --loadingFrames_;
        if (!loading) outcome_.slowestMs = std::max(outcome_.slowestMs, ms);
        if (!loading && ms > options_.frameBudgetMs)
            outcome_.problems.push_back("frame " + std::to_string(outcome_.frames) + " took " +
                                        std::to_string(ms) + " ms");
        ++outcome_.frames;
        checkBodies();
    }

    void stroke(int points, int spread, bool scribble) {
        Vector2 at = point();
        const Vector2 anchor = at;
        input().scriptMouseDown(0, at);
        frame();
        for (int i = 0; i < points && outcome_.frames < options_.frames; ++i) {
            // A scribble goes back and forth over the same place; a stroke wanders on.
            at = scribble ? near(anchor, spread) : near(at, spread);
            input().scriptMouseMove(at);
            if (!chance(0.2)) frame();  // some moves share a frame
        }
        if (!chance(0.1))
            input().scriptMouseUp(0, chance(0.2) ? point() : at);  // now and then never released
        frame();
    }

    void act() {
        switch (uniform(0, 10)) {
            case 0:
            case 1:
                stroke(uniform(2, 40), 30, false);
                break;
            case 2:
                stroke(uniform(10, options_.scribblePoints), 120, true);
                break;
            case 3: {  // a tap, sometimes inside one frame
                const Vector2 p = point();
                input().scriptMouseDown(0, p);
                if (chance(0.5)) frame();
                input().scriptMouseUp(0, p);
                frame();
                break;
            }
            case 4:  // odd orders: a release with no press, two presses, a move with nothing held
                if (chance(0.5)) input().scriptMouseUp(0, point());
                if (chance(0.5)) {
                    input().scriptMouseDown(0, point());
                    input().scriptMouseDown(0, point());
                }
                input().scriptMouseMove(point());
                frame();
                break;
            case 5: {  // a finger, with the phases a phone sends, and sometimes a second one
                const Vector2 p = point();
                input().scriptTouch(0, platform::TouchPhase::Began, p);
                if (chance(0.3)) input().scriptTouch(1, platform::TouchPhase::Began, point());
                frame();
                for (int i = uniform(0, 10); i > 0; --i) {
                    input().scriptTouch(0, platform::TouchPhase::Moved, near(p, 200));
                    frame();
                }
                input().scriptTouch(
                    0, chance(0.2) ? platform::TouchPhase::Canceled : platform::TouchPhase::Ended, p);
                input().scriptTouch(1, platform::TouchPhase::Ended, p);
                frame();
                break;
            }
            case 6:  // other buttons
                input().scriptMouseDown(uniform(1, 2), point());
                frame();
                input().scriptMouseUp(uniform(1, 2), point());
                frame();
                break;
            case 7:  // a retry, as after a win or a loss, now and then in the middle of things
                if (chance(0.4)) {
                    engine_->loadScene(
                        Scenes::kGame);  // at the end of the next frame; the one after starts it
                    loadingFrames_ = 2;
                }
                frame();
                break;
            default:
                for (int i = uniform(1, 90); i > 0 && outcome_.frames < options_.frames; --i) frame();
        }
    }

    void checkBodies() {
        for (const auto& object : engine_->objects()) {
            if (object->destroyed()) continue;
            const platform::Vector3 p = object->transform().position();
            if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) continue;
            outcome_.problems.push_back("frame " + std::to_string(outcome_.frames) + ": \"" + object->name() +
                                        "\" is not at a finite position");
            return;
        }
    }

    void checkSummary() {
        const std::string summary = runSummary(*engine_);
        const auto json = nlohmann::json::parse(summary, nullptr, false);
        bool finite = !json.is_discarded();
        // A NaN is written as null, which texts may also be when there is none: the numbers are named.
        for (const char* key :
             {"level", "usedInk", "limitInk", "stored", "stars", "starsShown", "strokes", "dots"}) {
            if (!finite || !json.contains(key)) continue;
            const auto& value = json[key];
            finite = value.is_number() && std::isfinite(value.get<double>());
        }
        if (!finite)
            outcome_.problems.push_back("summary with a value that is not a finite number: " + summary);
        if (!json.is_discarded()) {
            outcome_.state = json.value("state", "");
            outcome_.strokes = json.value("strokes", 0);
        }
    }

    Options options_;
    std::mt19937 random_;
    fs::path dataDir_;
    std::unique_ptr<platform::Engine> engine_;
    Outcome outcome_;
    int loadingFrames_ = 1;  // the first frame starts the scene
};

std::vector<int> packagedLevels(const fs::path& assets) {
    std::vector<int> levels;
    for (const auto& entry : fs::directory_iterator(assets / "levels")) {
        const std::string stem = entry.path().stem().string();
        if (stem.rfind("Level_", 0) == 0) levels.push_back(std::stoi(stem.substr(6)));
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return false;
        const std::string v = argv[++i];
        if (a == "--assets")
            o.assets = v;
        else if (a == "--seed")
            o.seed = static_cast<unsigned>(std::stoul(v));
        else if (a == "--sessions")
            o.sessions = std::stoi(v);
        else if (a == "--frames")
            o.frames = std::stoi(v);
        else if (a == "--scribble")
            o.scribblePoints = std::max(10, std::stoi(v));
        else if (a == "--frame-budget")
            o.frameBudgetMs = std::stod(v);
        else if (a == "--level")
            o.levels.push_back(std::stoi(v));
        else
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        if (!parse(argc, argv, options)) throw std::invalid_argument("usage");
    } catch (const std::exception&) {
        std::fprintf(stderr,
                     "usage: monkey [--assets DIR] [--seed N] [--sessions N] [--frames N] [--scribble "
                     "POINTS] [--frame-budget MS] "
                     "[--level N]...\n");
        return 2;
    }
    if (options.levels.empty()) options.levels = packagedLevels(options.assets);
    platform::log::setEcho(false);
    bool failed = false;
    for (int level : options.levels) {
        nlohmann::json line{{"level", level}, {"seed", options.seed}};
        int frames = 0;
        double slowest = 0.0;
        std::vector<std::string> problems;
        nlohmann::json states = nlohmann::json::object();
        int strokes = 0;
        for (int s = 0; s < options.sessions; ++s) {
            const unsigned seed =
                options.seed * 7919u + static_cast<unsigned>(level) * 131u + static_cast<unsigned>(s);
            const Outcome outcome = Monkey(options, level, seed).play();
            frames += outcome.frames;
            slowest = std::max(slowest, outcome.slowestMs);
            states[outcome.state] = states.value(outcome.state, 0) + 1;
            strokes += outcome.strokes;
            for (const std::string& p : outcome.problems)
                problems.push_back("seed " + std::to_string(seed) + ": " + p);
        }
        line["sessions"] = options.sessions;
        line["frames"] = frames;
        line["slowestFrameMs"] = std::round(slowest * 10.0) / 10.0;
        line["endStates"] = states;
        line["strokesLeft"] = strokes;
        if (!problems.empty()) {
            failed = true;
            problems.resize(std::min<std::size_t>(problems.size(), 5));
            line["problems"] = problems;
        }
        std::printf("%s\n", line.dump().c_str());
        std::fflush(stdout);
    }
    return failed ? 1 : 0;
}
