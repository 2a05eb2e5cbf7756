// The level checker's rules for one level, as runs one after another, a frame per call: the hint drawn
// at a finger's pace (three stars within 15 s, at most half the budget), a lone tap on every free spot of
// a grid (none may win), optionally random strokes (the level's difficulty) and the hint shifted each way
// (three of four must win). The one implementation of the rules: the level checker and LevelProof run it.
// Scenes floor (each run is the real play scene on an engine of its own).
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "level/LevelFile.h"
#include "proof/ProofRun.h"

namespace proof {

// The grid of 28 tap spots over the play area; an author's --tap-density K checks a K times finer one.
inline constexpr int kTapColumns = 4, kTapRows = 7;

struct RulesDef {
    std::filesystem::path assets;
    ProofLevel level;
    LevelData data;       // the level as read; its hint is what is drawn
    int tapDensity = 1;   // the tap grid has this many times the columns and rows
    float shift = 0.0f;   // > 0: the hint is also drawn shifted by this much each way
    int random = 0;       // random strokes, seeded by `seed` and the level's number
    unsigned seed = 1;
    RunWatch watch;       // for the runs that draw the hint
    // Called with the run of the unshifted hint once it has won (before it ends): its recording and
    // level picture are there to keep.
    std::function<void(const ProofRun&)> solved;
};

struct RulesOutcome {
    RunResult solved;                 // the hint's run
    std::optional<platform::Vector2> tap;  // the first spot where a lone tap won
    std::optional<double> randomWins;      // the share of random strokes that won (with `random`)
    std::optional<int> shiftWins;          // how many shifted copies won (with `shift`)
    int errors = 0;                        // error lines logged by the runs' engines
};

class LevelRules {
public:
    explicit LevelRules(RulesDef def);
    ~LevelRules();
    LevelRules(const LevelRules&) = delete;
    LevelRules& operator=(const LevelRules&) = delete;

    // One frame of the run going on (starting the next run where one ends); false once every run is done.
    bool advance();
    bool done() const { return stage_ == Stage::Done; }
    const RulesOutcome& outcome() const { return outcome_; }
    // 0..1, by runs done and the game time of the one going on.
    float progress() const;
    // What runs now: "Drawing the hint", "Tap 5 of 28", "Random stroke 2 of 10", "Shifted hint 3 of 4".
    std::string stage() const;
    // The engine of the run going on, or null between runs: what must be current while advance() runs
    // beside another engine on the same thread (see Engine::Scope).
    platform::Engine* engine() const;

private:
    enum class Stage { Solve, Spots, Taps, Random, Shifts, Done };

    void begin();
    void end();
    std::unique_ptr<ProofRun> hintRun(platform::Vector2 shift) const;
    std::unique_ptr<ProofRun> plainRun() const;
    int runsPlanned() const;

    RulesDef def_;
    Stage stage_ = Stage::Solve;
    std::unique_ptr<ProofRun> run_;
    std::vector<platform::Vector2> spots_;
    int index_ = 0;  // within the stage
    int runsDone_ = 0;
    int randomWon_ = 0;
    std::mt19937 rng_;  // the random strokes: the same for a level on every run, whatever else runs
    RulesOutcome outcome_;
    int listener_ = 0;
};

// The verdict on a level from its outcome, in the level checker's terms.
struct Verdict {
    bool ok = false;
    std::string failedRule;  // empty when ok; else the first rule that failed (the texts in LevelRules.cpp)
    nlohmann::json line;     // `line` given, with the outcome's fields (the checker's result line)
};
// `data` null: the level did not load. `errors`: error lines logged while it was proven.
Verdict judge(const LevelData* data, const RulesOutcome& outcome, int errors, nlohmann::json line);

}  // namespace proof
