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
// The rules themselves are proof/LevelRules, which the game's level proof runs too: this is their command line.
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "PackagedDuplicates.h"
#include "level/LevelFile.h"
#include "level/ShareFile.h"
#include "platform/app/Resources.h"
#include "platform/core/LogChannel.h"
#include "platform/input/InputRecording.h"
#include "proof/LevelRules.h"
#include "proof/ProofRun.h"
#include "progress/UIConst.h"

namespace {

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

std::optional<LevelData> readLevel(const std::filesystem::path& assets, int level) {
    platform::Resources resources(assets);
    const auto text = resources.readText("levels/Level_" + std::to_string(level), {".json"});
    if (!text) return std::nullopt;
    return parseLevelFile(*text, "Level_" + std::to_string(level) + ".json");
}

// What an author asked to keep of the hint's winning run: its input and its level picture. A recording
// that cannot be written is an error line, which fails the level.
void keepSolved(const Options& options, const proof::ProofLevel& level, const proof::ProofRun& run) {
    const std::string saved = level.text.empty() ? "Level_" + std::to_string(level.number) : level.name;
    if (const platform::InputRecording* recording = run.recording()) {
        const auto path = options.solutions / (saved + ".jsonl");
        if (!recording->save(path)) platform::log::error("level_checker", "cannot write " + path.string());
    }
    if (options.pictures.empty()) return;
    const std::string picture = "Level_" + std::to_string(level.number) + ".png";
    std::error_code ec;
    std::filesystem::copy_file(run.dataFolder() / "screenshot" / picture,
                               options.pictures / (std::to_string(level.number) + ".png"),
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) std::fprintf(stderr, "level %d: no level picture saved\n", level.number);
}

struct Verdict {
    bool ok = false;
    std::string line;
};

// Proves the level `read` gives (nothing: it did not load) as `level`, adding to `line`. `label` starts the
// error lines on stderr.
Verdict prove(const Options& options, const proof::ProofLevel& level,
              const std::function<std::optional<LevelData>()>& read, const std::string& label,
              nlohmann::json line) {
    int errors = 0;
    const int listener = platform::log::addListener([&](const platform::log::Entry& entry) {
        if (entry.level != platform::log::Level::Error) return;
        ++errors;
        std::fprintf(stderr, "%s: %.*s\n", label.c_str(), static_cast<int>(entry.line.size()),
                     entry.line.data());
    });
    const auto data = read();
    proof::RulesOutcome outcome;
    if (data) {
        proof::RulesDef def;
        def.assets = options.assets;
        def.level = level;
        def.data = *data;
        def.tapDensity = options.tapDensity;
        def.shift = options.shift;
        def.random = options.random;
        def.seed = options.seed;
        def.watch = {options.trace, options.shots, !options.solutions.empty(), !options.pictures.empty()};
        def.solved = [&](const proof::ProofRun& run) { keepSolved(options, level, run); };
        proof::LevelRules rules(std::move(def));
        while (rules.advance()) {
        }
        outcome = rules.outcome();
    }
    platform::log::removeListener(listener);
    proof::Verdict verdict = proof::judge(data ? &*data : nullptr, outcome, errors, std::move(line));
    return {verdict.ok, verdict.line.dump()};
}

Verdict check(const Options& options, int level) {
    nlohmann::json line;
    line["level"] = level;
    return prove(
        options, {level, {}, {}}, [&] { return readLevel(options.assets, level); }, "level " + std::to_string(level),
        std::move(line));
}

// A level file or a share file, played as the game plays a player's level; a refused one is a miss that
// says why.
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
    return prove(
        options, {1, read->levelText, file.stem().string()}, [&] { return std::optional(read->level); },
        file.string(), std::move(line));
}

// Levels go to whichever worker is free; each verdict lands in its own slot, printed in level order.
std::vector<Verdict> checkAll(const Options& options, const std::vector<int>& levels) {
    std::vector<Verdict> verdicts(levels.size());
    const int jobs = std::min<int>(options.jobs, static_cast<int>(levels.size()));
    if (jobs <= 1) {
        for (std::size_t i = 0; i < levels.size(); ++i) verdicts[i] = check(options, levels[i]);
        return verdicts;
    }
    const std::filesystem::path dir = proof::scratchFolder() / ("inkfall-check-" + std::to_string(getpid()));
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
