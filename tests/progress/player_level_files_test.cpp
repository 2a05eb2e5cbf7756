// A player's level's files in the data folder: kept and read back by the names the level store makes, written
// only inside the data folder, read within a share file's limits.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/runtime/StandardSubsystems.h"
#include "platform/store/Files.h"
#include "progress/GameDataManager.h"
#include "progress/PlayerLevelFiles.h"
#include "support/ErrorLines.h"

namespace fs = std::filesystem;

namespace {

using testing_support::ErrorLines;

// Compared as parsed JSON below, so the stored file may differ in spacing and key order.
constexpr const char* kProof = R"({"won": true, "seconds": 3.1, "ratio": 0.2, "stars": 3, "tapWins": false})";

// Gives each test a running engine over its own data folder, so levels kept by one test never show
// up in another's.
class PlayerLevelFilesTest : public testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep test processes running side by side out of each
        // other's folders.
        dir = fs::path(testing::TempDir()) / ("mylevels-" + std::to_string(::getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run with the same process id may have left behind.
        fs::remove_all(dir);
        fs::create_directories(dir / "assets");
        platform::installStandardSubsystems(engine.emplace(platform::EngineDef{dir / "assets", dir / "data"}));
    }
    void TearDown() override {
        // The engine ends before its folder is deleted, so the data folder is not pulled from
        // under a running engine.
        engine.reset();
        fs::remove_all(dir);
    }

    const platform::Application& app() { return engine->app(); }
    fs::path levels() { return dir / "data" / "levels"; }
    // Returns the name the store made, which may differ from `wanted`; a refusal becomes "", so
    // the caller's ASSERT_EQ fails instead of an empty optional being read.
    std::string store(const std::string& wanted) {
        return GameDataManager::instance().storePlayerLevel(wanted, "{}").value_or("");
    }
    // One stroke with one event a frame: `run(5)` is Down at 1, Move at 2, 3 and 4, Up at 5. The
    // event count equals `frames`, so runs of different lengths never compare equal. Needs at
    // least 2 frames to keep the frames ascending.
    static platform::InputRecording run(int frames) {
        platform::InputRecording r(1080, 1920);
        r.add({1, platform::PointerEventType::Down, {100, 200}});
        for (int f = 2; f < frames; ++f) r.add({f, platform::PointerEventType::Move, {100.0f + f, 200}});
        r.add({frames, platform::PointerEventType::Up, {100.0f + frames, 200}});
        return r;
    }

    fs::path dir;
    // Optional, so that SetUp can build it once the folders exist and TearDown can end it before
    // they go.
    std::optional<platform::Engine> engine;
};

TEST_F(PlayerLevelFilesTest, KeepsALevelsProofAndRunUnderTheNameTheStoreMade) {
    ASSERT_EQ(store("tower"), "tower");
    ASSERT_EQ(store(" ../Big Ramp!/ "), "Big Ramp");
    ASSERT_EQ(store("2 bridges"), "2 bridges");
    // The order is by character code: digits, then capitals, then small letters.
    EXPECT_EQ(PlayerLevelFiles::names(app()), (std::vector<std::string>{"2 bridges", "Big Ramp", "tower"}));
    EXPECT_EQ(PlayerLevelFiles::levelPath(app(), "Big Ramp"), levels() / "Big Ramp.json");
    EXPECT_EQ(PlayerLevelFiles::picturePath(app(), "Big Ramp"), levels() / "Big Ramp.png");

    // Unproven until a proof is kept; the proof comes with its run, and the files beside the level are no
    // levels of their own.
    EXPECT_FALSE(PlayerLevelFiles::proof(app(), "tower"));
    EXPECT_FALSE(PlayerLevelFiles::solution(app(), "tower"));
    ASSERT_TRUE(PlayerLevelFiles::storeProof(app(), "tower", kProof, run(40)));
    // The proof is kept as tower.proof.json, which also ends in .json, so the extension alone does
    // not make a file a level.
    EXPECT_EQ(PlayerLevelFiles::names(app()).size(), 3u);
    const auto proof = PlayerLevelFiles::proof(app(), "tower");
    ASSERT_TRUE(proof);
    EXPECT_EQ(nlohmann::json::parse(*proof), nlohmann::json::parse(kProof));
    EXPECT_EQ(PlayerLevelFiles::solution(app(), "tower")->events(), run(40).events());

    // The player's better run replaces the proof's; the proof stays.
    ASSERT_TRUE(PlayerLevelFiles::storeSolution(app(), "tower", run(12)));
    // 12 events against the proof's 40, so a run left over from storeProof would show here.
    EXPECT_EQ(PlayerLevelFiles::solution(app(), "tower")->events(), run(12).events());
    EXPECT_TRUE(PlayerLevelFiles::proof(app(), "tower"));

    // A changed level: neither the proof nor the old run holds for it.
    ASSERT_TRUE(PlayerLevelFiles::clearProof(app(), "tower"));
    EXPECT_FALSE(PlayerLevelFiles::proof(app(), "tower"));
    EXPECT_FALSE(PlayerLevelFiles::solution(app(), "tower"));
    EXPECT_TRUE(PlayerLevelFiles::clearProof(app(), "tower")) << "nothing to clear is no failure";
    EXPECT_TRUE(fs::exists(levels() / "tower.json"));
}

TEST_F(PlayerLevelFilesTest, ALevelChangedUnderItsNameLosesTheBestResultOfTheOldOne) {
    GameDataManager& data = GameDataManager::instance();
    ASSERT_EQ(data.storePlayerLevel("tower", R"({"name": "tower"})"), "tower");
    // finishPlayedLevel takes no name: the result goes to the level chosen here, so this call must
    // come first.
    data.setPlayerLevelForGameScene("tower");
    data.finishPlayedLevel(0.25f);
    ASSERT_EQ(data.storePlayerLevel("tower", R"({"name": "tower"})"), "tower");
    EXPECT_FLOAT_EQ(data.getPlayerLevelUsedInk("tower"), 0.25f) << "the same level saved again keeps its result";
    ASSERT_EQ(data.storePlayerLevel("tower", R"({"name": "tower", "changed": 1})"), "tower");
    // A negative amount means that no result is kept.
    EXPECT_LT(data.getPlayerLevelUsedInk("tower"), 0.0f);
}

TEST_F(PlayerLevelFilesTest, RefusesNamesTheStoreNeverMakes) {
    // "tower.proof" would make its level file the same as tower's proof file; " tower" has the
    // outer space that the store trims off.
    for (const char* name : {"../prefs", "a/b", "", " tower", "tower.proof", "tower\n"}) {
        // Fresh for each name, so an error logged for an earlier name cannot satisfy the check for
        // this one.
        ErrorLines errors;
        EXPECT_EQ(PlayerLevelFiles::levelPath(app(), name), fs::path()) << name;
        EXPECT_FALSE(PlayerLevelFiles::storeSolution(app(), name, run(5))) << name;
        EXPECT_FALSE(PlayerLevelFiles::storeProof(app(), name, kProof, run(5))) << name;
        EXPECT_FALSE(errors.lines.empty()) << name;
    }
    // Where "../prefs" would land if it were joined to the levels folder unchecked.
    EXPECT_FALSE(fs::exists(dir / "data" / "prefs.solution.jsonl"));
    EXPECT_FALSE(fs::exists(dir / "data" / "a"));
}

TEST_F(PlayerLevelFilesTest, WritesNoFileThroughALinkInTheDataFolder) {
    ASSERT_EQ(store("tower"), "tower");
    const fs::path outside = dir / "outside";
    fs::create_directories(outside);
    // A level folder that leads elsewhere, and a level file that does.
    fs::rename(levels(), dir / "kept");
    // Anything written below levels() would now land in `outside`, which therefore has to stay
    // empty.
    fs::create_directory_symlink(outside, levels());
    ErrorLines errors;
    EXPECT_FALSE(PlayerLevelFiles::storeProof(app(), "tower", kProof, run(5)));
    // Fails although there is no proof to clear there, unlike a second clear in a real folder,
    // because the link itself is refused.
    EXPECT_FALSE(PlayerLevelFiles::clearProof(app(), "tower"));
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_TRUE(errors.anyMentions("symbolic link"));

    // Removes only the link, not the folder it leads to, and frees the name for the real folder to
    // move back.
    fs::remove(levels());
    fs::rename(dir / "kept", levels());
    ASSERT_TRUE(platform::files::writeAtomically(outside / "elsewhere.json", std::string_view("{}")));
    // The link leads to a readable JSON file with a valid name, so only its being a link keeps
    // "linked" out of the names.
    fs::create_symlink(outside / "elsewhere.json", levels() / "linked.json");
    EXPECT_EQ(PlayerLevelFiles::names(app()), std::vector<std::string>{"tower"});
}

TEST_F(PlayerLevelFilesTest, ReadsNothingBeyondTheLimitsOrOutOfShape) {
    ASSERT_EQ(store("tower"), "tower");
    struct Case {
        const char* file;
        std::string text;
    };
    const std::string header = "{\"screen\": [1080, 1920]}\n";
    // The header plus kMaxSolutionLines events makes one line more than the limit.
    std::string longRun = header;
    for (std::size_t f = 1; f <= PlayerLevelFiles::kMaxSolutionLines; ++f)
        longRun += "{\"frame\": " + std::to_string(f) + ", \"type\": \"move\", \"x\": 1, \"y\": 2}\n";
    // In turn: JSON that is no object, JSON cut short, one byte too many, an unknown event type,
    // one line too many.
    for (const Case& c : {Case{"tower.proof.json", "[1, 2]"}, Case{"tower.proof.json", "{\"won\": tr"},
                          Case{"tower.proof.json", std::string(PlayerLevelFiles::kMaxBytes + 1, ' ')},
                          Case{"tower.solution.jsonl", header + "{\"frame\": 1, \"type\": \"drag\"}\n"},
                          Case{"tower.solution.jsonl", longRun}}) {
        ASSERT_TRUE(platform::files::writeAtomically(levels() / c.file, std::string_view(c.text)));
        ErrorLines errors;
        // Only one of the two files exists in each case, and the absent one reads as empty, so the
        // condition tests the file just written.
        EXPECT_FALSE(PlayerLevelFiles::proof(app(), "tower") || PlayerLevelFiles::solution(app(), "tower"))
            << c.file << ": " << c.text.substr(0, 40);
        EXPECT_FALSE(errors.lines.empty()) << c.file;
        // A broken proof left in place would go on logging errors and hide a solution case that
        // logs none.
        fs::remove(levels() / c.file);
    }
    // Writing keeps the same limit as reading, so no run is stored that could not be read back.
    // Down on odd frames and Up on even ones keeps the strokes well formed, leaving the length as
    // the reason for the refusal.
    EXPECT_FALSE(PlayerLevelFiles::storeSolution(app(), "tower", [] {
        platform::InputRecording r(100, 100);
        for (std::size_t f = 1; f <= PlayerLevelFiles::kMaxSolutionLines; ++f)
            r.add({static_cast<long>(f), f % 2 ? platform::PointerEventType::Down : platform::PointerEventType::Up,
                   {1, 2}});
        return r;
    }()));
}

}  // namespace
