/*
 * Plays a level many times over in simulated runs and judges what came of them. Each advance()
 * moves the current run by one step; begin() creates the next run the stage calls for, and end()
 * folds its result into outcome_ and picks what follows. The stages go in order: the hint, finding
 * tap spots, taps, random strokes, shifted hints. They share index_, which must return to 0
 * whenever the next stage counts its runs with it. judge() stands apart from this state and turns
 * an outcome into a verdict and its JSON line.
 */
#include "proof/LevelRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>

#include "gameplay/InkHelper.h"
#include "platform/core/LogChannel.h"

namespace proof {
namespace {

using platform::Vector2;

// Random strokes: straight or gently bent, anywhere in the play area.
constexpr float kShortestStroke = 0.3f, kLongestStroke = 3.5f, kMostBend = 0.25f;
constexpr int kShiftedCopies = 4;
// One of the four shifted copies may fail; a second failure fails the level.
constexpr int kShiftedWinsNeeded = 3;
constexpr float kMostInk = 0.5f;  // of the budget, for the hint

// The rules whose runs advance on this thread now: error lines logged meanwhile are theirs, whatever
// else logs on other threads (or on this one between two slices).
thread_local const LevelRules* tAdvancing = nullptr;

// Straight or gently bent, of random length and place, kept inside the play area.
std::vector<Vector2> randomStroke(std::mt19937& rng) {
    // Uses the generator's top 24 bits, which a float holds exactly: a draw of 2147483648 becomes
    // 8388608, and divided by 16777216 gives 0.5. The standard distributions may differ between
    // libraries; this arithmetic does not depend on them.
    auto uniform = [&rng](float low, float high) {
        return low + (high - low) * static_cast<float>(rng() >> 8) / 16777216.0f;
    };
    auto inside = [](Vector2 p) {
        return Vector2{std::clamp(p.x, kPlayLeft, kPlayRight), std::clamp(p.y, kPlayBottom, kPlayTop)};
    };
    // Braces evaluate left to right, so x is drawn before y. Reordering any draw here changes
    // every later stroke for the same seed.
    const Vector2 start{uniform(kPlayLeft, kPlayRight), uniform(kPlayBottom, kPlayTop)};
    const float angle = uniform(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float length = uniform(kShortestStroke, kLongestStroke);
    const float bend = uniform(-kMostBend, kMostBend) * length;
    const Vector2 along{std::cos(angle), std::sin(angle)};
    const Vector2 across{-along.y, along.x};
    const Vector2 end = inside(start + along * length);
    // The middle point is the chord's midpoint pushed sideways by up to a quarter of the drawn
    // length, 0.5 for a stroke of 2. Clamping can leave a stroke near the border shorter than
    // kShortestStroke.
    return {start, inside((start + end) * 0.5f + across * bend), end};
}

// `copy` must be 0 to 3. With `by` at 0.1, copy 1 gives (-0.1, 0) and copy 2 gives (0, 0.1).
Vector2 shiftOf(int copy, float by) {
    const Vector2 shifts[kShiftedCopies] = {{by, 0.0f}, {-by, 0.0f}, {0.0f, by}, {0.0f, -by}};
    return shifts[copy];
}

// `perUnit` is the number of steps in one unit: 0.4567 with 100 gives 0.46.
double rounded(double value, double perUnit) { return std::round(value * perUnit) / perUnit; }

}  // namespace

LevelRules::LevelRules(RulesDef def) : def_(std::move(def)) {
    // The level number is mixed into the seed, so levels get different strokes while the same seed
    // and number repeat the same ones.
    std::seed_seq seeds{def_.seed, static_cast<unsigned>(def_.level.number)};
    rng_.seed(seeds);
    // The listener holds `this`, so the object must stay at its address until the destructor
    // removes it.
    listener_ = platform::log::addListener([this](const platform::log::Entry& entry) {
        if (entry.level == platform::log::Level::Error && tAdvancing == this) ++outcome_.errors;
    });
    // Without a hint there is nothing to prove, and no run is ever started.
    if (def_.data.hint.empty()) stage_ = Stage::Done;
}

// The run is torn down while marked as this object's and with the listener still registered, so
// errors logged by the teardown are not credited to another instance.
LevelRules::~LevelRules() {
    const LevelRules* outer = std::exchange(tAdvancing, this);
    run_.reset();
    tAdvancing = outer;
    platform::log::removeListener(listener_);
}

// Returns false in the very call that reaches Done, and on each call after. A finished run is
// dropped at once, but its successor is only created by the next call.
bool LevelRules::advance() {
    if (stage_ == Stage::Done) return false;
    const LevelRules* outer = std::exchange(tAdvancing, this);
    if (!run_) begin();
    // begin() may have found no stage with runs left, so run_ can still be null here.
    if (run_ && !run_->advance()) end();
    tAdvancing = outer;
    return stage_ != Stage::Done;
}

// Starts the stage's next run; a stage with no runs left passes to the next.
void LevelRules::begin() {
    // Loops so that stages with nothing to play are passed within a single call.
    while (!run_ && stage_ != Stage::Done) {
        switch (stage_) {
            case Stage::Solve:
                run_ = hintRun({});
                return;
            case Stage::Spots: {
                // An author's finer grid keeps the play area's proportions.
                spots_ = plainRun()->tapSpots(def_.data, kTapColumns * def_.tapDensity, kTapRows * def_.tapDensity);
                ++runsDone_;
                stage_ = Stage::Taps;
                index_ = 0;
                break;
            }
            case Stage::Taps:
                if (index_ < static_cast<int>(spots_.size())) {
                    run_ = plainRun();
                    run_->addTap(spots_[static_cast<std::size_t>(index_)]);
                    return;
                }
                stage_ = Stage::Random;
                index_ = 0;
                break;
            case Stage::Random:
                if (index_ < def_.random) {
                    run_ = plainRun();
                    run_->addStroke(randomStroke(rng_));
                    return;
                }
                // Three wins in 200 strokes give 0.015. With no random strokes planned the value
                // stays unset, and judge() leaves it out of the line.
                if (def_.random > 0) outcome_.randomWins = static_cast<double>(randomWon_) / def_.random;
                stage_ = Stage::Shifts;
                index_ = 0;
                break;
            case Stage::Shifts:
                if (def_.shift > 0.0f && index_ < kShiftedCopies) {
                    // Set to zero only once the copies are really tried, so "none won" differs
                    // from "not tried". end() increments through it and needs it set.
                    if (index_ == 0) outcome_.shiftWins = 0;
                    run_ = hintRun(shiftOf(index_, def_.shift));
                    return;
                }
                stage_ = Stage::Done;
                break;
            case Stage::Done:
                break;
        }
    }
}

// Takes the finished run's result and moves on.
void LevelRules::end() {
    // A reference into the run, so run_ may be reset only after the last use below.
    const RunResult& result = run_->result();
    ++runsDone_;
    switch (stage_) {
        case Stage::Solve:
            outcome_.solved = result;
            // The callback sees the run while it still exists; whatever it wants to keep it must
            // copy.
            if (result.won && def_.solved) def_.solved(*run_);
            // A hint that did not win does not stop the other stages; judge() weighs the results
            // at the end.
            stage_ = Stage::Spots;
            break;
        case Stage::Taps:
            if (result.won) {
                // The first winning spot is enough: the rest of the grid is not played.
                outcome_.tap = spots_[static_cast<std::size_t>(index_)];
                // Counts the skipped taps as done, so progress does not fall behind: a win at
                // index 4 of 28 adds 23 to the 5 already counted.
                runsDone_ += static_cast<int>(spots_.size()) - index_ - 1;
                stage_ = Stage::Random;
                index_ = 0;
            } else {
                ++index_;
            }
            break;
        case Stage::Random:
            if (result.won) ++randomWon_;
            ++index_;
            break;
        case Stage::Shifts:
            if (result.won) ++*outcome_.shiftWins;
            ++index_;
            break;
        case Stage::Spots:
        case Stage::Done:
            break;
    }
    run_.reset();
}

std::unique_ptr<ProofRun> LevelRules::hintRun(Vector2 shift) const {
    RunDef def{def_.assets, def_.level, true, def_.watch};
    auto run = std::make_unique<ProofRun>(def);
    for (const auto& stroke : def_.data.hint) {
        // Works on a copy, so each shifted run starts from the hint as drawn and shifts do not add
        // up.
        std::vector<Vector2> points = stroke.points;
        for (Vector2& p : points) p = p + shift;
        run->addStroke(std::move(points));
    }
    return run;
}

// Taps and random strokes need no hint: the hint's pictures never collide, and laying them out is most of
// a level's start-up.
std::unique_ptr<ProofRun> LevelRules::plainRun() const {
    return std::make_unique<ProofRun>(RunDef{def_.assets, def_.level, false, {}});
}

// Null before the first run and between runs. The engine goes with its run, so ask again before
// each advance() instead of keeping the pointer.
platform::Engine* LevelRules::engine() const { return run_ ? &run_->engine() : nullptr; }

int LevelRules::runsPlanned() const {
    // Until the spots are known the full grid stands in for them; the comparison relies on the
    // order of the Stage values. The 2 is the hint's run and the spot search: 28 spots, no random
    // strokes and a shift make 2 + 28 + 0 + 4 = 34.
    const int spots = stage_ <= Stage::Spots ? kTapColumns * kTapRows * def_.tapDensity * def_.tapDensity
                                             : static_cast<int>(spots_.size());
    return 2 + spots + def_.random + (def_.shift > 0.0f ? kShiftedCopies : 0);
}

float LevelRules::progress() const {
    if (stage_ == Stage::Done) return 1.0f;
    // A run ends by 15 s of game time; a win settles a moment longer.
    const double current = run_ ? std::min(run_->time() / kTimeLimit, 1.0) : 0.0;
    // Capped at 0.99, so 1 means Done and nothing else. With 5 of 34 runs done and the sixth
    // halfway to the time limit, this gives 5.5 / 34, about 0.16.
    return std::clamp(static_cast<float>((runsDone_ + current) / runsPlanned()), 0.0f, 0.99f);
}

std::string LevelRules::stage() const {
    const auto of = [this](const char* what, int total) {
        return std::string(what) + " " + std::to_string(index_ + 1) + " of " + std::to_string(total);
    };
    switch (stage_) {
        case Stage::Solve:
            return "Drawing the hint";
        case Stage::Spots:
            return "Finding the tap spots";
        case Stage::Taps:
            return of("Tap", static_cast<int>(spots_.size()));
        case Stage::Random:
            return of("Random stroke", def_.random);
        case Stage::Shifts:
            return of("Shifted hint", kShiftedCopies);
        case Stage::Done:
            break;
    }
    return "Done";
}

// `data` is null for a level that could not be parsed. `line` arrives with the caller's own
// fields, and the results are added to it.
Verdict judge(const LevelData* data, const RulesOutcome& outcome, int errors, nlohmann::json line) {
    const RunResult& solved = outcome.solved;
    const int stars = InkHelper::usedInkToStars(solved.ratio);
    if (outcome.randomWins) line["randomWins"] = rounded(*outcome.randomWins, 1000.0);
    if (outcome.shiftWins) line["shiftWins"] = *outcome.shiftWins;
    line["won"] = solved.won;
    line["seconds"] = rounded(solved.seconds, 10.0);
    // Rounding is for the line alone; the rules below compare the exact values. A ratio of 0.504
    // is written as 0.5 and still exceeds kMostInk.
    line["ratio"] = rounded(solved.ratio, 100.0);
    line["stars"] = stars;
    line["tapWins"] = outcome.tap.has_value();
    Verdict verdict;
    // The first rule broken names the failure, so the order matters: a level that logged errors is
    // reported as such whatever its runs did.
    if (!data || errors > 0)
        verdict.failedRule = "The level does not load";
    else if (!solved.won)
        verdict.failedRule = "The hint does not win";
    else if (solved.seconds > kTimeLimit)
        verdict.failedRule = "The hint wins after 15 s";
    else if (stars != 3)
        verdict.failedRule = "The hint wins with fewer than three stars";
    else if (solved.ratio > kMostInk)
        verdict.failedRule = "The hint uses more than half the budget";
    else if (outcome.tap)
        verdict.failedRule = "A lone tap wins";
    else if (outcome.shiftWins && *outcome.shiftWins < kShiftedWinsNeeded)
        verdict.failedRule = "The hint does not win when shifted";
    verdict.ok = verdict.failedRule.empty();
    if (!verdict.ok) {
        line["ok"] = false;
        // Where the solution run ended, to tell a near miss from a wrong idea.
        if (data && !solved.won) {
            char why[64];
            // snprintf cuts the text to fit the buffer, so extreme coordinates shorten the message
            // instead of overrunning it.
            std::snprintf(why, sizeof why, "%s at (%.2f, %.2f)", solved.lost ? "lost" : "no win", solved.ball.x,
                          solved.ball.y);
            line["why"] = why;
        }
        // Added on any failure, even when an earlier rule is the one named.
        if (outcome.tap) line["tapWinsAt"] = {rounded(outcome.tap->x, 100.0), rounded(outcome.tap->y, 100.0)};
    }
    verdict.line = std::move(line);
    return verdict;
}

}  // namespace proof
