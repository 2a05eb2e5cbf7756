#include "proof/LevelProof.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <utility>

#include "level/LevelFile.h"
#include "platform/core/Engine.h"
#include "platform/core/LogChannel.h"
#include "platform/core/Threads.h"
#include "proof/LevelRules.h"

namespace {

// A player's copy of the hint is never exact: the proof draws it shifted this much each way too.
constexpr float kShift = 0.1f;
// Where there are no threads, a frame gives the proof this much of its time.
constexpr auto kSlice = std::chrono::milliseconds(4);

}  // namespace

// What the worker and the owner share. The worker alone touches `rules`; progress and stage go through the
// mutex; the result is written before `finished` is set and read only after it.
struct LevelProof::Work {
    std::string name;
    std::optional<LevelData> data;
    std::optional<platform::InputRecording> solution;
    std::unique_ptr<proof::LevelRules> rules;
    std::atomic<bool> cancel{false};
    std::atomic<bool> finished{false};
    mutable std::mutex mutex;
    float progress = 0.0f;
    std::string stage;
    ProofResult result;

    void publish() {
        const float p = rules->progress();
        std::string s = rules->stage();
        std::lock_guard lock(mutex);
        progress = p;
        stage = std::move(s);
    }

    // One frame of the proof with its own engine current; false once it is done.
    bool advance() {
        const platform::log::Unechoed quiet;
        platform::Engine::Scope scope(rules->engine());
        return rules->advance();
    }

    void finish() {
        const proof::RulesOutcome& outcome = rules ? rules->outcome() : proof::RulesOutcome{};
        proof::Verdict verdict =
            proof::judge(data ? &*data : nullptr, outcome, outcome.errors, nlohmann::json{{"level", name}});
        result.ok = verdict.ok;
        result.failedRule = std::move(verdict.failedRule);
        result.line = verdict.line.dump();
        if (outcome.solved.won) result.solution = std::move(solution);
        {
            std::lock_guard lock(mutex);
            progress = 1.0f;
            stage = result.ok ? "Proven" : result.failedRule;
        }
        finished.store(true, std::memory_order_release);
    }
};

LevelProof::LevelProof(std::filesystem::path assets, std::string levelText, std::string name)
    : work_(std::make_unique<Work>()) {
    Work& w = *work_;
    w.name = name;
    w.data = parseLevelFile(levelText, name + ".json");
    if (!w.data) {
        w.finish();
        return;
    }
    proof::RulesDef def;
    def.assets = std::move(assets);
    def.level = {1, std::move(levelText), std::move(name)};
    def.data = *w.data;
    def.shift = kShift;
    def.watch.record = true;
    def.solved = [&w](const proof::ProofRun& run) {
        if (const platform::InputRecording* recording = run.recording()) w.solution = *recording;
    };
    w.rules = std::make_unique<proof::LevelRules>(std::move(def));
    w.publish();
    if constexpr (!platform::kHaveThreads) return;
    thread_ = std::thread([&w] {
        while (!w.cancel.load(std::memory_order_relaxed) && w.advance()) w.publish();
        if (!w.cancel.load(std::memory_order_relaxed)) w.finish();
        // Its engines belong to this thread: they go with it.
        const platform::log::Unechoed quiet;
        w.rules.reset();
    });
}

LevelProof::~LevelProof() {
    work_->cancel = true;
    if (thread_.joinable()) thread_.join();
    // Where there are no threads, its engines go on this one.
    const platform::log::Unechoed quiet;
    work_->rules.reset();
}

void LevelProof::step() {
    if (platform::kHaveThreads || done()) return;  // a worker proves it
    Work& w = *work_;
    const auto until = std::chrono::steady_clock::now() + kSlice;
    while (std::chrono::steady_clock::now() < until)
        if (!w.advance()) {
            w.finish();
            const platform::log::Unechoed quiet;
            w.rules.reset();
            return;
        }
    w.publish();
}

bool LevelProof::done() const { return work_->finished.load(std::memory_order_acquire); }

float LevelProof::progress() const {
    std::lock_guard lock(work_->mutex);
    return work_->progress;
}

std::string LevelProof::stage() const {
    std::lock_guard lock(work_->mutex);
    return work_->stage;
}

const ProofResult& LevelProof::result() const { return work_->result; }
