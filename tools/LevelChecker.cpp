// Proves every packaged level solvable: draws each hint stroke as a player would (pointer input along
// the stroke at a finger's pace, through the real play scene, headless) and expects a three-star win
// within 15 s; a lone tap must not win wherever on the free play area it falls. One JSON line per level;
// exit 1 on a miss. `--random N` measures difficulty: the fraction of N random single strokes (seeded,
// the same on every run) that win. `-j N` checks levels in N worker processes.
// For level authors: --shift D also draws the hint shifted by D each way (three of the four must win),
// --tap-density K taps a K times finer grid, --trace prints the ball's path of the solution run,
// --shots DIR saves PNG frames of it, --solutions DIR saves the input of each winning solution run as
// DIR/Level_N.jsonl, which `inkfall --headless --level N --input DIR/Level_N.jsonl` replays to the same win,
// --pictures DIR keeps the level picture its win saved, as DIR/N.png (the packaged tile pictures).
// --file FILE... proves level files and share files instead of the packaged levels, by the same rules, one
// JSON line each; a file refused by its reader fails with the reason.
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "PackagedDuplicates.h"
#include "gameplay/GameController.h"
#include "gameplay/InkController.h"
#include "gameplay/InkHelper.h"
#include "level/Character.h"
#include "level/Level.h"
#include "level/LevelFile.h"
#include "level/ShareFile.h"
#include "platform/app/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/LogChannel.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/StandardSubsystems.h"
#include "platform/ui/UISystem.h"
#include "progress/GameDataManager.h"
#include "progress/UIConst.h"
#include "scenes/Scenes.h"
#include "screenshots/ScreenShotCapture.h"

namespace {

using platform::Vector2;

constexpr double kTimeLimit = 15.0;   // game seconds from the level's start
constexpr double kRevealWait = 2.1;   // the target shows after 2 s; a player waits for it
constexpr float kFingerSpeed = 4.0f;  // world units per second
constexpr float kStep = 1.0f / 60.0f;
constexpr double kTracePeriod = 0.25;  // seconds between two trace lines
constexpr double kShotPeriod = 0.5;    // seconds between two saved frames
constexpr float kPlayLeft = -2.2f, kPlayRight = 2.2f, kPlayBottom = -3.7f, kPlayTop = 4.2f;
// How far outside the play area a body may be before it counts as gone.
constexpr float kGone = 1.0f;
// Tap spots: a grid of 28 over the play area, skipping what collides and the ball's own spot. Authors
// check against a finer one (--tap-density 5: 700 spots); this one keeps scripts/test within its time.
constexpr int kTapColumns = 4, kTapRows = 7;
// Random strokes: straight or gently bent, anywhere in the play area.
constexpr float kShortestStroke = 0.3f, kLongestStroke = 3.5f, kMostBend = 0.25f;

struct Options {
    std::filesystem::path assets;
    bool trace = false;
    std::filesystem::path shots;      // empty: no frames saved
    std::filesystem::path solutions;  // empty: no recordings saved
    std::filesystem::path pictures;   // empty: the win's level picture is not kept
    int random = 0;                   // random strokes per level
    int tapDensity = 1;               // the tap grid has this many times the columns and rows
    float shift = 0.0f;               // > 0: also draw the hint shifted by this much each way
    unsigned seed = 1;
    int jobs = 1;
    std::vector<std::filesystem::path> files;  // --file: these instead of the packaged levels
};

// A --file level, played as the game plays a player's level; its name names what a run saves.
struct FileLevel {
    std::string text;
    std::string name;
};
const FileLevel* gFileLevel = nullptr;

std::string savedName(int level) { return gFileLevel ? gFileLevel->name : "Level_" + std::to_string(level); }

// Every session writes preferences, and each write waits for two fsyncs: in memory they cost nothing,
// which is most of the checker's wall time on a disk.
std::filesystem::path scratchDirectory() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

struct Run {
    bool won = false;
    bool lost = false;
    double seconds = 0.0;
    float ratio = -1.0f;
    Vector2 ball;  // level-local, where the run ended
};

// Taps and random strokes need no hint: the hint's pictures never collide, and laying them out is most
// of a level's start-up.
enum class Hint { Shown, Left };

class Session {
public:
    Session(const std::filesystem::path& assets, int level, Hint hint, const Options* watch = nullptr)
        : level_(level) {
        if (watch) watch_ = *watch;
        const std::string name = "inkfall-check-" + std::to_string(getpid()) + "-" + std::to_string(level);
        dataDir_ = scratchDirectory() / name;
        std::filesystem::remove_all(dataDir_);
        platform::EngineDef def;
        def.assetsRoot = assets;
        def.persistentDataPath = dataDir_;
        engine_ = std::make_unique<platform::Engine>(def);
        platform::installStandardSubsystems(*engine_);
        if (!watch_.shots.empty())
            engine_->setSubsystem(
                std::make_unique<platform::Renderer>(*engine_, platform::RendererDef{nullptr, 540, 960}));
        if (hint == Hint::Left)
            Scenes::registerLevelLoader(*engine_, [](LevelData& d) {
                d.hint.clear();
                d.tutorialType = TutorialType::Manual;
            });
        Scenes::registerAll(*engine_);
        // Recorded from the first frame, so a replay from the command line lines up frame by frame.
        if (!watch_.solutions.empty()) engine_->input().startRecording();
        GameDataManager::instance().setLevelForGameScene(level);
        if (gFileLevel) playFileLevel();
        engine_->startWith(Scenes::kGame);
        if (watch_.pictures.empty()) dropPictureCapture();
    }
    ~Session() {
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    GameController* controller() const { return GameController::instance; }
    // Writes the session's input to the solutions folder, if one was asked for; a failure is an error line,
    // which fails the level.
    void saveSolution() const {
        const platform::InputRecording* recording = engine_->input().recording();
        if (!recording) return;
        const auto path = watch_.solutions / (savedName(level_) + ".jsonl");
        if (!recording->save(path)) platform::log::error("level_checker", "cannot write " + path.string());
    }
    // Copies the picture the win saved in the data folder; false when there is none.
    bool keepPicture(const std::filesystem::path& folder) const {
        std::error_code ec;
        std::filesystem::copy_file(dataDir_ / "screenshot" / ("Level_" + std::to_string(level_) + ".png"),
                                   folder / (std::to_string(level_) + ".png"),
                                   std::filesystem::copy_options::overwrite_existing, ec);
        return !ec;
    }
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

    void tap(Vector2 local) {
        const Vector2 at = screen(local + origin());
        engine_->input().scriptMouseDown(0, at);
        frame();
        engine_->input().scriptMouseUp(0, at);
        frame();
    }

    Run finish() {
        Run run;
        // Once every body sleeps nothing can wake them (no input comes any more): the run is decided.
        while (time() < kTimeLimit && !controller()->isWin && ball() && !allAsleep()) frame();
        run.won = controller()->isWin;
        run.lost = !run.won && !ball();
        run.seconds = time();
        run.ball = lastBall_;
        if (!run.won) return run;
        // The result is stored 1.1 s after the contact.
        for (int i = 0; i < 80; ++i) frame();
        run.ratio = GameDataManager::instance().getPlayedLevelUsedInk();
        return run;
    }

    // Free spots all over the play area, in level-local units, on a grid of columns x rows.
    std::vector<Vector2> tapSpots(const LevelData& data, int columns, int rows) {
        frame();  // lays the play screen's interface out
        const Vector2 o = origin();
        std::vector<Vector2> spots;
        for (int column = 0; column < columns; ++column)
            for (int row = 0; row < rows; ++row) {
                const Vector2 p{kPlayLeft + (kPlayRight - kPlayLeft) * (column + 0.5f) / columns,
                                kPlayBottom + (kPlayTop - kPlayBottom) * (row + 0.5f) / rows};
                if (engine_->physics().overlapPoint(p + o)) continue;
                if (overInterface(p + o)) continue;  // a tap there would press the screen, not the field
                if (Vector2::distance(p, data.character) < 0.4f) continue;
                spots.push_back(p);
            }
        return spots;
    }

private:
    // A failure is an error line, which fails the file.
    void playFileLevel() {
        if (const auto name =
                GameDataManager::instance().storePlayerLevel(gFileLevel->name, gFileLevel->text))
            GameDataManager::instance().setPlayerLevelForGameScene(*name);
    }

    // Nobody looks at the level picture: without its capture no off-screen view of the play area is made
    // (two full-screen surfaces per session), and the win saves nothing. It only ever reads the game.
    void dropPictureCapture() {
        ScreenShotCapture* capture = ScreenShotCapture::Instance();
        if (!controller() || !capture) return;
        engine_->destroyImmediate(capture->gameObject());
        controller()->screenShotCapture = nullptr;
    }

    bool overInterface(Vector2 world) const {
        platform::UISystem* ui = platform::UISystem::of(*engine_);
        return ui && ui->raycast(screen(world));
    }

    // Every body that can still move is asleep (sensors such as the pointer do not count, nor bodies that
    // fell out of the play area: nothing brings them back).
    bool allAsleep() {
        const Vector2 o = origin();
        for (const b2Body* b = engine_->physics().world().GetBodyList(); b; b = b->GetNext()) {
            if (b->GetType() != b2_dynamicBody || !b->IsAwake()) continue;
            const Vector2 at = Vector2{b->GetPosition().x, b->GetPosition().y} - o;
            if (at.y < kPlayBottom - kGone || at.x < kPlayLeft - kGone || at.x > kPlayRight + kGone) continue;
            for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
                if (!f->IsSensor()) return false;
        }
        return true;
    }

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

Run solve(const Options& options, int level, const LevelData& data, Vector2 shift = {}) {
    Session session(options.assets, level, Hint::Shown, &options);
    session.waitUntil(kRevealWait);
    for (const auto& stroke : data.hint) {
        std::vector<Vector2> points = stroke.points;
        for (Vector2& p : points) p = p + shift;
        session.draw(points);
    }
    const Run run = session.finish();
    if (run.won && shift == Vector2{}) {
        session.saveSolution();
        if (!options.pictures.empty() && !session.keepPicture(options.pictures))
            std::fprintf(stderr, "level %d: no level picture saved\n", level);
    }
    return run;
}

// A player's copy of the hint is never exact: how many of the four copies shifted by `by` one way or
// another still win.
int shiftedWins(const Options& options, int level, const LevelData& data, float by) {
    int wins = 0;
    for (Vector2 shift : {Vector2{by, 0.0f}, Vector2{-by, 0.0f}, Vector2{0.0f, by}, Vector2{0.0f, -by}})
        if (solve(options, level, data, shift).won) ++wins;
    return wins;
}

// The first free spot where a lone tap wins, if any.
std::optional<Vector2> winningTap(const Options& options, int level, const LevelData& data) {
    std::vector<Vector2> spots;
    {
        Session session(options.assets, level, Hint::Left);
        // An author's finer grid keeps the play area's proportions.
        const int columns = kTapColumns * options.tapDensity;
        spots = session.tapSpots(data, columns, kTapRows * options.tapDensity);
    }
    for (Vector2 spot : spots) {
        Session session(options.assets, level, Hint::Left);
        session.waitUntil(kRevealWait);
        session.tap(spot);
        if (session.finish().won) return spot;
    }
    return std::nullopt;
}

// Straight or gently bent, of random length and place, kept inside the play area.
std::vector<Vector2> randomStroke(std::mt19937& rng) {
    auto uniform = [&rng](float low, float high) {
        return low + (high - low) * static_cast<float>(rng() >> 8) / 16777216.0f;
    };
    auto inside = [](Vector2 p) {
        return Vector2{std::clamp(p.x, kPlayLeft, kPlayRight), std::clamp(p.y, kPlayBottom, kPlayTop)};
    };
    const Vector2 start{uniform(kPlayLeft, kPlayRight), uniform(kPlayBottom, kPlayTop)};
    const float angle = uniform(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float length = uniform(kShortestStroke, kLongestStroke);
    const float bend = uniform(-kMostBend, kMostBend) * length;
    const Vector2 along{std::cos(angle), std::sin(angle)};
    const Vector2 across{-along.y, along.x};
    const Vector2 end = inside(start + along * length);
    return {start, inside((start + end) * 0.5f + across * bend), end};
}

// The same strokes for a level on every run, whatever the other levels or the worker count.
double randomWins(const Options& options, int level) {
    std::seed_seq seeds{options.seed, static_cast<unsigned>(level)};
    std::mt19937 rng(seeds);
    int wins = 0;
    for (int i = 0; i < options.random; ++i) {
        const std::vector<Vector2> stroke = randomStroke(rng);
        Session session(options.assets, level, Hint::Left);
        session.waitUntil(kRevealWait);
        session.draw(stroke);
        if (session.finish().won) ++wins;
    }
    return static_cast<double>(wins) / options.random;
}

double rounded(double value, double perUnit) { return std::round(value * perUnit) / perUnit; }

struct Verdict {
    bool ok = false;
    std::string line;
};

// Proves the level `read` gives (nothing: it did not load) as level `level`, adding to `line`. `label`
// starts the error lines on stderr.
Verdict prove(const Options& options, int level, const std::function<std::optional<LevelData>()>& read,
              const std::string& label, nlohmann::json line) {
    int errors = 0;
    const int listener = platform::log::addListener([&](const platform::log::Entry& entry) {
        if (entry.level != platform::log::Level::Error) return;
        ++errors;
        std::fprintf(stderr, "%s: %.*s\n", label.c_str(), static_cast<int>(entry.line.size()),
                     entry.line.data());
    });
    const auto data = read();
    Run solved;
    std::optional<Vector2> tap;
    if (data && !data->hint.empty()) {
        solved = solve(options, level, *data);
        tap = winningTap(options, level, *data);
        if (options.random > 0) line["randomWins"] = rounded(randomWins(options, level), 1000.0);
        if (options.shift > 0.0f) line["shiftWins"] = shiftedWins(options, level, *data, options.shift);
    }
    platform::log::removeListener(listener);
    const int stars = InkHelper::usedInkToStars(solved.ratio);
    line["won"] = solved.won;
    line["seconds"] = rounded(solved.seconds, 10.0);
    line["ratio"] = rounded(solved.ratio, 100.0);
    line["stars"] = stars;
    line["tapWins"] = tap.has_value();
    // With shifted copies, the hint and at least three of its four copies must win.
    const bool robust = !line.contains("shiftWins") || line["shiftWins"].get<int>() >= 3;
    const bool ok = data && errors == 0 && solved.won && solved.seconds <= kTimeLimit && stars == 3 &&
                    solved.ratio <= 0.5f && !tap && robust;
    if (!ok) {
        line["ok"] = false;
        // Where the solution run ended, to tell a near miss from a wrong idea.
        if (data && !solved.won) {
            char why[64];
            std::snprintf(why, sizeof why, "%s at (%.2f, %.2f)", solved.lost ? "lost" : "no win",
                          solved.ball.x, solved.ball.y);
            line["why"] = why;
        }
        if (tap) line["tapWinsAt"] = {rounded(tap->x, 100.0), rounded(tap->y, 100.0)};
    }
    return {ok, line.dump()};
}

Verdict check(const Options& options, int level) {
    nlohmann::json line;
    line["level"] = level;
    return prove(
        options, level, [&] { return readLevel(options.assets, level); }, "level " + std::to_string(level),
        std::move(line));
}

// A level file or a share file; a refused one is a miss that says why.
Verdict checkFile(const Options& options, const std::filesystem::path& file) {
    nlohmann::json line;
    line["file"] = file.string();
    std::string problem;
    const auto read = readLevelOrShareFile(file, problem);
    if (!read) {
        line["ok"] = false;
        line["why"] = "refused: " + problem;
        std::fprintf(stderr, "%s: refused: %s\n", file.c_str(), problem.c_str());
        return {false, line.dump()};
    }
    const FileLevel played{read->levelText, file.stem().string()};
    gFileLevel = &played;
    Verdict verdict = prove(
        options, 1, [&] { return std::optional(read->level); }, file.string(), std::move(line));
    gFileLevel = nullptr;
    return verdict;
}

// Levels go to whichever worker is free; each verdict lands in its own slot, printed in level order.
std::vector<Verdict> checkAll(const Options& options, const std::vector<int>& levels) {
    std::vector<Verdict> verdicts(levels.size());
    const int jobs = std::min<int>(options.jobs, static_cast<int>(levels.size()));
    if (jobs <= 1) {
        for (std::size_t i = 0; i < levels.size(); ++i) verdicts[i] = check(options, levels[i]);
        return verdicts;
    }
    const std::filesystem::path dir = scratchDirectory() / ("inkfall-check-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    void* shared =
        mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    auto* next = new (shared) std::atomic<int>(0);
    std::vector<pid_t> workers;
    for (int w = 0; w < jobs; ++w) {
        const pid_t pid = fork();
        if (pid != 0) {
            workers.push_back(pid);
            continue;
        }
        for (int i = (*next)++; i < static_cast<int>(levels.size()); i = (*next)++) {
            const Verdict v = check(options, levels[static_cast<std::size_t>(i)]);
            std::FILE* out = std::fopen((dir / std::to_string(i)).c_str(), "w");
            if (out) {
                std::fprintf(out, "%d\n%s\n", v.ok ? 1 : 0, v.line.c_str());
                std::fclose(out);
            }
        }
        std::fflush(stderr);
        _exit(0);
    }
    for (pid_t pid : workers) waitpid(pid, nullptr, 0);
    munmap(shared, sizeof(std::atomic<int>));
    for (std::size_t i = 0; i < levels.size(); ++i) {
        std::FILE* in = std::fopen((dir / std::to_string(i)).c_str(), "r");
        if (!in) {
            verdicts[i] = {
                false, nlohmann::json{{"level", levels[i]}, {"ok", false}, {"why", "worker died"}}.dump()};
            continue;
        }
        int ok = 0;
        char buffer[1024] = {};
        if (std::fscanf(in, "%d\n", &ok) == 1 && std::fgets(buffer, sizeof buffer, in))
            verdicts[i] = {ok == 1, std::string(buffer, std::strcspn(buffer, "\n"))};
        else
            verdicts[i] = {false,
                           nlohmann::json{{"level", levels[i]}, {"ok", false}, {"why", "no verdict"}}.dump()};
        std::fclose(in);
    }
    std::filesystem::remove_all(dir);
    return verdicts;
}

// The difficulty curve from the random trials: per chapter the mean and the highest share of random
// strokes that win, and the hint's mean ink ratio. Harder chapters must come later: each chapter's mean
// is below its predecessor's or within kCurveTie of it, and after the first chapter no level is won by
// more than kMostRandomWins of random strokes. Returns whether the curve holds.
constexpr double kCurveTie = 0.02;
constexpr double kMostRandomWins = 0.25;

bool printCurve(const std::vector<Verdict>& verdicts) {
    struct Chapter {
        int levels = 0;
        double wins = 0.0, most = 0.0, ratio = 0.0;
    };
    std::vector<Chapter> chapters;
    bool holds = true;
    for (const Verdict& v : verdicts) {
        const auto line = nlohmann::json::parse(v.line, nullptr, false);
        if (!line.contains("randomWins")) continue;
        const int chapter = (line["level"].get<int>() - 1) / UIConst::LEVEL_PER_CHAPTER;
        if (chapter >= static_cast<int>(chapters.size()))
            chapters.resize(static_cast<std::size_t>(chapter) + 1);
        Chapter& c = chapters[static_cast<std::size_t>(chapter)];
        const double wins = line["randomWins"].get<double>();
        ++c.levels;
        c.wins += wins;
        c.most = std::max(c.most, wins);
        c.ratio += line["ratio"].get<double>();
        if (chapter > 0 && wins > kMostRandomWins) holds = false;
    }
    std::printf("\n| Chapter | Levels | Mean randomWins | Highest | Mean hint ink ratio |\n");
    std::printf("|---|---|---|---|---|\n");
    double previous = 1.0;
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        const Chapter& c = chapters[i];
        if (c.levels == 0) continue;
        const double mean = c.wins / c.levels;
        const bool falls = mean <= previous + kCurveTie;
        holds = holds && falls;
        std::printf("| %zu | %d | %.3f%s | %.3f | %.2f |\n", i + 1, c.levels, mean, falls ? "" : " (rises)",
                    c.most, c.ratio / c.levels);
        previous = mean;
    }
    return holds;
}

int levelCount(const std::filesystem::path& assets) {
    int n = 0;
    while (std::filesystem::exists(assets / "levels" / ("Level_" + std::to_string(n + 1) + ".json"))) ++n;
    return n;
}

// Files one after another, in the order given.
int checkFiles(const Options& options) {
    platform::log::setEcho(false);
    int failed = 0;
    for (const std::filesystem::path& file : options.files) {
        const Verdict v = checkFile(options, file);
        std::printf("%s\n", v.line.c_str());
        std::fflush(stdout);
        if (!v.ok) ++failed;
    }
    std::fprintf(stderr, "level_checker: %zu files, %d short\n", options.files.size(), failed);
    return failed == 0 ? 0 : 1;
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
        } else if (a == "--random" && i + 1 < argc) {
            options.random = std::max(0, std::atoi(argv[++i]));
        } else if (a == "--seed" && i + 1 < argc) {
            options.seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else if (a == "--tap-density" && i + 1 < argc) {
            options.tapDensity = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--shift" && i + 1 < argc) {
            options.shift = std::max(0.0f, static_cast<float>(std::atof(argv[++i])));
        } else if (a == "-j" && i + 1 < argc) {
            options.jobs = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--shots" && i + 1 < argc) {
            options.shots = argv[++i];
            std::filesystem::create_directories(options.shots);
        } else if (a == "--pictures" && i + 1 < argc) {
            options.pictures = argv[++i];
            std::filesystem::create_directories(options.pictures);
        } else if (a == "--file") {
            while (i + 1 < argc && argv[i + 1][0] != '-') options.files.emplace_back(argv[++i]);
        } else if (a == "--solutions" && i + 1 < argc) {
            options.solutions = argv[++i];
            std::filesystem::create_directories(options.solutions);
        } else {
            char* end = nullptr;
            const long n = std::strtol(a.c_str(), &end, 10);
            if (*end != '\0' || n < 1) {
                std::fprintf(stderr,
                             "usage: level_checker [--assets DIR] [--random N] [--seed S] [--tap-density K] "
                             "[--shift D] [-j N] [--trace] [--shots DIR] [--solutions DIR] [--pictures DIR] "
                             "[LEVEL... | --file FILE...]\n");
                return 2;
            }
            levels.push_back(static_cast<int>(n));
        }
    }
    if (!options.files.empty()) return checkFiles(options);
    if (levels.empty())
        for (int n = 1; n <= levelCount(options.assets); ++n) levels.push_back(n);
    if (levels.empty()) {
        std::fprintf(stderr, "level_checker: no levels under %s\n", options.assets.c_str());
        return 1;
    }
    platform::log::setEcho(false);
    int failed = 0;
    const std::vector<Verdict> verdicts = checkAll(options, levels);
    for (const Verdict& v : verdicts) {
        std::printf("%s\n", v.line.c_str());
        if (!v.ok) ++failed;
    }
    // A level or picture copied from another would pass every other check.
    for (const std::string& repeat : packagedDuplicates(options.assets, levelCount(options.assets))) {
        std::fprintf(stderr, "level_checker: %s\n", repeat.c_str());
        failed = std::max(failed, 1);
    }
    if (options.random > 0 && !printCurve(verdicts)) {
        std::fflush(stdout);
        std::fprintf(stderr, "level_checker: the difficulty curve does not hold\n");
        failed = std::max(failed, 1);
    }
    std::fflush(stdout);
    std::fprintf(stderr, "level_checker: %zu levels, %d short\n", levels.size(), failed);
    return failed == 0 ? 0 : 1;
}
