// Proves every packaged level solvable: draws each hint stroke as a player would (pointer input along
// the stroke at a finger's pace, through the real play scene, headless) and expects a three-star win
// within 15 s; a lone tap far from the action must not win. One JSON line per level; exit 1 on a miss.
// For level authors: --trace prints the ball's path of the solution run, --shots DIR saves PNG frames of it.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/GameController.h"
#include "gameplay/InkController.h"
#include "gameplay/InkHelper.h"
#include "level/Character.h"
#include "level/Level.h"
#include "level/LevelFile.h"
#include "platform/app/Resources.h"
#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/StandardSubsystems.h"
#include "progress/GameDataManager.h"
#include "scenes/Scenes.h"

namespace {

using platform::Vector2;

constexpr double kTimeLimit = 15.0;   // game seconds from the level's start
constexpr double kRevealWait = 2.1;   // the target shows after 2 s; a player waits for it
constexpr float kFingerSpeed = 4.0f;  // world units per second
constexpr float kStep = 1.0f / 60.0f;
constexpr double kTracePeriod = 0.25;  // seconds between two trace lines
constexpr double kShotPeriod = 0.5;    // seconds between two saved frames

struct Options {
    std::filesystem::path assets;
    bool trace = false;
    std::filesystem::path shots;  // empty: no frames saved
};

struct Run {
    bool won = false;
    bool lost = false;
    double seconds = 0.0;
    float ratio = -1.0f;
    Vector2 ball;  // level-local, where the run ended
};

class Session {
public:
    Session(const std::filesystem::path& assets, int level, const Options* watch = nullptr) : level_(level) {
        if (watch) watch_ = *watch;
        const std::string name = "inkfall-check-" + std::to_string(getpid()) + "-" + std::to_string(level);
        dataDir_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(dataDir_);
        platform::EngineDef def;
        def.assetsRoot = assets;
        def.persistentDataPath = dataDir_;
        engine_ = std::make_unique<platform::Engine>(def);
        platform::installStandardSubsystems(*engine_);
        if (!watch_.shots.empty())
            engine_->setSubsystem(
                std::make_unique<platform::Renderer>(*engine_, platform::RendererDef{nullptr, 540, 960}));
        Scenes::registerAll(*engine_);
        GameDataManager::instance().setLevelForGameScene(level);
        engine_->startWith(Scenes::kGame);
    }
    ~Session() {
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    GameController* controller() const { return GameController::instance; }
    double time() const { return engine_->time().time; }
    void frame() {
        engine_->frame();
        observe();
    }
    void waitUntil(double seconds) {
        while (time() < seconds) frame();
    }
    // The level root's offset from the screen fit: level-file points are local to it.
    Vector2 origin() const { return controller()->currentLevel->transform().position().xy(); }

    Vector2 screen(Vector2 world) const {
        return platform::Camera::main(*engine_)->worldToScreenPoint({world.x, world.y, 0.0f}).xy();
    }

    void draw(const std::vector<Vector2>& local) {
        const Vector2 o = origin();
        platform::Input& input = engine_->input();
        input.scriptMouseDown(0, screen(local.front() + o));
        frame();
        for (std::size_t i = 0; i + 1 < local.size(); ++i) {
            const Vector2 a = local[i] + o;
            const Vector2 b = local[i + 1] + o;
            const int steps =
                std::max(1, static_cast<int>(std::ceil(Vector2::distance(a, b) / (kFingerSpeed * kStep))));
            for (int s = 1; s <= steps; ++s) {
                input.scriptMouseMove(
                    screen(a + (b - a) * (static_cast<float>(s) / static_cast<float>(steps))));
                frame();
            }
        }
        // A finger rests a moment at the end of the stroke before lifting.
        for (int i = 0; i < 6; ++i) frame();
        input.scriptMouseUp(0, screen(local.back() + o));
        frame();
    }

    void tap(Vector2 world) {
        engine_->input().scriptMouseDown(0, screen(world));
        frame();
        engine_->input().scriptMouseUp(0, screen(world));
        frame();
    }

    Run finish() {
        Run run;
        while (time() < kTimeLimit && !controller()->isWin && ball()) frame();
        run.won = controller()->isWin;
        run.lost = !run.won && !ball();
        run.seconds = time();
        run.ball = lastBall_;
        if (!run.won) return run;
        // The result is stored 1.1 s after the contact.
        for (int i = 0; i < 80; ++i) frame();
        run.ratio =
            GameDataManager::instance().getLevelUsedInk(GameDataManager::instance().getLevelForGameScene());
        return run;
    }

    // A free spot far from character, target and everything that collides.
    Vector2 farSpot(const LevelData& data) {
        const Vector2 o = origin();
        Vector2 best{};
        float bestDistance = -1.0f;
        for (float x = -2.0f; x <= 2.01f; x += 0.5f)
            for (float y = -3.4f; y <= 4.01f; y += 0.5f) {
                const Vector2 p{x, y};
                if (engine_->physics().overlapPoint(p + o)) continue;
                float nearest =
                    std::min(Vector2::distance(p, data.character), Vector2::distance(p, data.target));
                for (const auto& obstacle : data.obstacles)
                    nearest = std::min(nearest, Vector2::distance(p, obstacle.position));
                for (const auto& stroke : data.hint)
                    for (Vector2 q : stroke.points) nearest = std::min(nearest, Vector2::distance(p, q));
                if (nearest > bestDistance) {
                    bestDistance = nearest;
                    best = p;
                }
            }
        return best + o;
    }

private:
    const Character* ball() const {
        const Level* level = controller() ? controller()->currentLevel : nullptr;
        return level ? level->character.get() : nullptr;
    }

    // Follows the ball for the trace and saves the frames an author asked for.
    void observe() {
        if (!controller() || !controller()->currentLevel) return;
        if (const Character* c = ball()) lastBall_ = c->transform().position().xy() - origin();
        const double t = time();
        if (watch_.trace && t >= nextTrace_) {
            nextTrace_ = t + kTracePeriod;
            std::fprintf(stderr, "level %d: t=%.2f ball=(%.2f, %.2f)%s\n", level_, t, lastBall_.x,
                         lastBall_.y, ball() ? "" : " gone");
        }
        if (!watch_.shots.empty() && t >= nextShot_ && engine_->renderer()) {
            nextShot_ = t + kShotPeriod;
            char name[64];
            std::snprintf(name, sizeof name, "Level_%d_t%04.1f.png", level_, t);
            engine_->renderer()->capture().savePng(watch_.shots / name);
        }
    }

    int level_;
    Options watch_;
    Vector2 lastBall_;
    double nextTrace_ = 0.0;
    double nextShot_ = 0.0;
    std::filesystem::path dataDir_;
    std::unique_ptr<platform::Engine> engine_;
};

std::optional<LevelData> readLevel(const std::filesystem::path& assets, int level) {
    platform::Resources resources(assets);
    const auto text = resources.readText("levels/Level_" + std::to_string(level), {".json"});
    if (!text) return std::nullopt;
    return parseLevelFile(*text, "Level_" + std::to_string(level) + ".json");
}

bool check(const Options& options, int level) {
    const std::filesystem::path& assets = options.assets;
    int errors = 0;
    const int listener =
        platform::console::addListener([&](platform::console::Level l, std::string_view line) {
            if (l == platform::console::Level::Error) {
                ++errors;
                std::fprintf(stderr, "level %d: %.*s\n", level, static_cast<int>(line.size()), line.data());
            }
        });
    nlohmann::json line;
    line["level"] = level;
    const auto data = readLevel(assets, level);
    Run solved;
    bool tapWins = false;
    if (data && !data->hint.empty()) {
        {
            Session session(assets, level, &options);
            session.waitUntil(kRevealWait);
            for (const auto& stroke : data->hint) session.draw(stroke.points);
            solved = session.finish();
        }
        {
            Session session(assets, level);
            session.waitUntil(kRevealWait);
            session.tap(session.farSpot(*data));
            tapWins = session.finish().won;
        }
    }
    platform::console::removeListener(listener);
    const int stars = InkHelper::usedInkToStars(solved.ratio);
    line["won"] = solved.won;
    line["seconds"] = std::round(solved.seconds * 10.0) / 10.0;
    line["ratio"] = std::round(static_cast<double>(solved.ratio) * 100.0) / 100.0;
    line["stars"] = stars;
    line["tapWins"] = tapWins;
    const bool ok =
        data && errors == 0 && solved.won && solved.seconds <= kTimeLimit && stars == 3 && !tapWins;
    if (!ok) {
        line["ok"] = false;
        // Where the solution run ended, to tell a near miss from a wrong idea.
        if (data && !solved.won) {
            char why[64];
            std::snprintf(why, sizeof why, "%s at (%.2f, %.2f)", solved.lost ? "lost" : "timeout",
                          solved.ball.x, solved.ball.y);
            line["why"] = why;
        }
    }
    std::printf("%s\n", line.dump().c_str());
    return ok;
}

int levelCount(const std::filesystem::path& assets) {
    int n = 0;
    while (std::filesystem::exists(assets / "levels" / ("Level_" + std::to_string(n + 1) + ".json"))) ++n;
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Options options;
    options.assets = platform::Resources::defaultRoot(argv[0]);
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--assets" && i + 1 < argc) {
            options.assets = argv[++i];
        } else if (a == "--trace") {
            options.trace = true;
        } else if (a == "--shots" && i + 1 < argc) {
            options.shots = argv[++i];
            std::filesystem::create_directories(options.shots);
        } else {
            char* end = nullptr;
            const long n = std::strtol(a.c_str(), &end, 10);
            if (*end != '\0' || n < 1) {
                std::fprintf(stderr,
                             "usage: level_checker [--assets DIR] [--trace] [--shots DIR] [LEVEL...]\n");
                return 2;
            }
            levels.push_back(static_cast<int>(n));
        }
    }
    if (levels.empty())
        for (int n = 1; n <= levelCount(options.assets); ++n) levels.push_back(n);
    if (levels.empty()) {
        std::fprintf(stderr, "level_checker: no levels under %s\n", options.assets.c_str());
        return 1;
    }
    platform::console::setEcho(false);
    int failed = 0;
    for (int level : levels)
        if (!check(options, level)) ++failed;
    std::fprintf(stderr, "level_checker: %zu levels, %d short\n", levels.size(), failed);
    return failed == 0 ? 0 : 1;
}
