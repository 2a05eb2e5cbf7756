// The level proof as the editor runs it: a packaged level proven beside nothing and beside a playing
// engine, its recording replayed by the real game; fixture levels failing by the rule they break; a
// proof stopped half-way.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "gameplay/GameController.h"
#include "level/Level.h"
#include "level/LevelFile.h"
#include "level/ShareFile.h"
#include "platform/app/Resources.h"
#include "proof/LevelProof.h"
#include "proof/LevelRules.h"
#include "support/Harness.h"
#include "support/LevelFixture.h"
#include "support/Programs.h"
#include "support/TempFolder.h"

namespace {

using testing_support::Harness;
using testing_support::LevelFixture;
using testing_support::TempFolder;

const std::filesystem::path kAssets = INKFALL_SOURCE_ASSETS;

std::string packagedLevel(int n) {
    return *platform::Resources(kAssets).readText("levels/Level_" + std::to_string(n), {".json"});
}

// Polls as the editor's frame would, stepping `frame` in between; false when the proof is not done in time.
bool finish(LevelProof& proof, const std::function<void()>& frame = [] {}) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    while (!proof.done() && std::chrono::steady_clock::now() < deadline) {
        proof.step();
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return proof.done();
}

// The game's summary at the end of `inkfall --open FILE --watch`, as a player opening a share file sees it.
nlohmann::json watched(const std::string& levelText, const ProofResult& result) {
    TempFolder folder("inkfall-proof-watch");
    std::string problem;
    const auto share = writeShareFile(levelText, *result.solution, result.line, problem);
    EXPECT_TRUE(share) << problem;
    std::ofstream(folder / "proven.inkfall") << share.value_or("");
    const auto output = testing_support::runProgram(
        std::string(INKFALL_GAME_BINARY) + " --headless --assets " + kAssets.string() + " --data-dir " +
        (folder / "data").string() + " --open " + (folder / "proven.inkfall").string() +
        " --watch --frames 1500 --summary");
    EXPECT_TRUE(output);
    // The summary is the last line.
    const std::string text = output.value_or("");
    const std::size_t end = text.find_last_not_of('\n');
    const std::size_t newline = end == std::string::npos ? std::string::npos : text.rfind('\n', end);
    return nlohmann::json::parse(text.substr(newline == std::string::npos ? 0 : newline + 1), nullptr, false);
}

TEST(LevelProof, PackagedLevelPassesAndItsRecordingWinsWhenWatched) {
    const std::string text = packagedLevel(1);
    LevelProof proof(kAssets, text, "First ramp");
    EXPECT_EQ(proof.stage(), "Drawing the hint");
    ASSERT_TRUE(finish(proof));

    const ProofResult& result = proof.result();
    EXPECT_TRUE(result.ok) << result.failedRule << " " << result.line;
    EXPECT_EQ(result.failedRule, "");
    EXPECT_EQ(proof.progress(), 1.0f);
    const auto line = nlohmann::json::parse(result.line);
    EXPECT_EQ(line["level"], "First ramp");
    EXPECT_EQ(line["won"], true);
    EXPECT_EQ(line["stars"], 3);
    EXPECT_EQ(line["tapWins"], false);
    EXPECT_GE(line["shiftWins"].get<int>(), 3);
    ASSERT_TRUE(result.solution);
    EXPECT_EQ(watched(text, result)["state"], "won");
}

struct FailingLevel {
    const char* name;
    std::string text;
    const char* rule;
};

class FailingProof : public testing::TestWithParam<FailingLevel> {};

// Each fails by the first rule it breaks, and says so in the checker's line too.
TEST_P(FailingProof, NamesTheRuleItBreaks) {
    LevelProof proof(kAssets, GetParam().text, GetParam().name);
    ASSERT_TRUE(finish(proof));
    EXPECT_FALSE(proof.result().ok);
    EXPECT_EQ(proof.result().failedRule, GetParam().rule);
    EXPECT_EQ(proof.stage(), GetParam().rule);
    const auto line = nlohmann::json::parse(proof.result().line);
    EXPECT_EQ(line["ok"], false);
}

// The ball sits right above the target: the hint wins, and so does any tap that lets the ball go. A hint
// beside a target up high: the ball falls past it.
const std::string kHint = R"({"strokes": [{"points": [[-1.0, 2.0], [-0.55, 2.0]]}]})";
INSTANTIATE_TEST_SUITE_P(
    Fixtures, FailingProof,
    testing::Values(FailingLevel{"lone_tap", LevelFixture::level(0.0f, 1.0f, 0.0f, -1.0f, kHint), "A lone tap wins"},
                    FailingLevel{"hint_misses", LevelFixture::level(0.0f, 1.0f, 1.8f, 3.5f, kHint),
                                 "The hint does not win"},
                    FailingLevel{"not_a_level", "{\"schemaVersion\": 1, \"character\": 3}",
                                 "The level does not load"}),
    [](const testing::TestParamInfo<FailingLevel>& info) { return std::string(info.param.name); });

// Stopped half-way, it stops between two of its frames rather than proving on.
TEST(LevelProof, StopsPromptlyWhenDestroyedHalfWay) {
    auto proof = std::make_unique<LevelProof>(kAssets, packagedLevel(1), "First ramp");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (proof->stage().rfind("Tap 2 ", 0) != 0 && !proof->done() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(proof->done());
    const float reached = proof->progress();
    EXPECT_GT(reached, 0.0f);
    const auto before = std::chrono::steady_clock::now();
    proof.reset();
    // One frame and one scene teardown, against the dozens of runs left.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(3));
}

// The stroke's points `by` apart, one a frame, as a finger of 3 units a second draws it.
std::vector<platform::Vector2> fingerPace(const std::vector<platform::Vector2>& local, platform::Vector2 by) {
    constexpr float kPerFrame = 0.05f;
    std::vector<platform::Vector2> points{local.front() + by};
    for (std::size_t i = 0; i + 1 < local.size(); ++i) {
        const platform::Vector2 a = local[i] + by, b = local[i + 1] + by;
        const int steps = std::max(1, static_cast<int>(platform::Vector2::distance(a, b) / kPerFrame));
        for (int s = 1; s <= steps; ++s) points.push_back(a + (b - a) * (static_cast<float>(s) / steps));
    }
    return points;
}

// A player plays level 1 while the editor proves it: neither engine waits for nor disturbs the other.
TEST(LevelProof, RunsBesideAPlayingEngine) {
    Harness harness;
    harness.playLevel(1);
    const LevelData data = *parseLevelFile(packagedLevel(1), "Level_1.json");
    bool drawn = false;
    // The player's frame: once the target shows, the hint drawn at a finger's pace, a point a frame.
    const auto play = [&] {
        harness.step();
        if (drawn || harness.engine().time().time < 2.1) return;
        // The play scene's level origin is where the level file's points are measured from.
        const platform::Vector2 o = GameController::instance->currentLevel->transform().position().xy();
        harness.drawStroke(fingerPace(data.hint.front().points, o));
        drawn = true;
    };
    LevelProof proof(kAssets, packagedLevel(1), "First ramp");
    bool playedMidProof = false;
    ASSERT_TRUE(finish(proof, [&] {
        const float reached = proof.progress();
        playedMidProof = playedMidProof || (reached > 0.0f && reached < 1.0f);
        play();
    }));
    EXPECT_TRUE(proof.result().ok) << proof.result().failedRule;
    EXPECT_TRUE(playedMidProof) << "the game's frames went on while the proof was half-way";
    for (int frame = 0; frame < 20 * 60 && !GameController::instance->isWin; ++frame) play();
    EXPECT_TRUE(GameController::instance->isWin);
}

// Where there are no threads (the browser) the proof runs in slices on the game's own thread, its engine
// current only inside each: the same rules, stepped as LevelProof::step steps them there.
TEST(LevelProof, ProvesInSlicesOnThePlayingThread) {
    Harness harness;
    harness.playLevel(1);
    harness.step();
    GameController* playing = GameController::instance;
    const std::string text = packagedLevel(1);
    const LevelData data = *parseLevelFile(text, "Level_1.json");
    proof::RulesDef def;
    def.assets = kAssets;
    def.level = {1, text, "First ramp"};
    def.data = data;
    def.shift = 0.1f;
    proof::LevelRules rules(std::move(def));
    for (bool more = true; more; harness.step()) {
        for (int frame = 0; frame < 50 && more; ++frame) {
            const platform::Engine::Scope scope(rules.engine());
            more = rules.advance();
        }
        ASSERT_EQ(platform::Engine::current(), &harness.engine());
        ASSERT_EQ(GameController::instance.get(), playing);
    }
    const proof::Verdict verdict = proof::judge(&data, rules.outcome(), rules.outcome().errors, {});
    EXPECT_TRUE(verdict.ok) << verdict.failedRule;
    EXPECT_EQ(verdict.line["shiftWins"], 4);
}

}  // namespace
