// Shared levels through the real programs: a share file made of a packaged level and the level checker's
// solution for it, proved by the checker again and opened by the game on a fresh data folder, where its
// solution wins; bad files are refused with their reason, and a player's level never touches the packaged
// levels' progress.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "level/ShareFile.h"
#include "platform/store/Files.h"
#include "platform/store/PreferenceStore.h"
#include "support/Programs.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr int kLevel = 3;

// The output's JSON lines; the game's log lines between them are left out.
std::vector<Json> lines(const std::string& text) {
    std::vector<Json> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("{")) result.push_back(Json::parse(line));
    return result;
}

// The run's summary: its last line.
Json summaryOf(const std::string& out) { return lines(out).empty() ? Json() : lines(out).back(); }

// The command's exit status, its standard output into `out`.
int exitStatus(const std::string& command, std::string& out, const fs::path& errors = "/dev/null") {
    const fs::path captured = fs::temp_directory_path() / ("inkfall-out-" + std::to_string(::getpid()));
    const int status = std::system((command + " >" + captured.string() + " 2>" + errors.string()).c_str());
    out = testing_support::readText(captured);
    fs::remove(captured);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class SharedLevel : public testing::Test {
protected:
    static void SetUpTestSuite() {
        files_ = new testing_support::TempFolder("inkfall-shared");
        const fs::path solutions = *files_ / "solutions";
        const auto proof = testing_support::runProgram(std::string(INKFALL_CHECKER_BINARY) + " --assets " +
                                                       INKFALL_SOURCE_ASSETS + " --solutions " +
                                                       solutions.string() + " " + std::to_string(kLevel));
        ASSERT_TRUE(proof);
        const auto solution =
            platform::InputRecording::load(solutions / ("Level_" + std::to_string(kLevel) + ".jsonl"));
        ASSERT_TRUE(solution);
        std::string problem;
        const auto share = writeShareFile(levelText(), *solution, lines(*proof).at(0).dump(), problem);
        ASSERT_TRUE(share) << problem;
        ASSERT_TRUE(platform::files::writeAtomically(sharePath(), std::string_view(*share)));
    }
    static void TearDownTestSuite() {
        delete files_;
        files_ = nullptr;
    }

    static std::string levelText() {
        return testing_support::readText(fs::path(INKFALL_SOURCE_ASSETS) / "levels" /
                                         ("Level_" + std::to_string(kLevel) + ".json"));
    }
    static fs::path sharePath() { return *files_ / "ramp.inkfall"; }
    // The good share file with one edit, written beside it as `name`.
    static fs::path badShare(const std::string& name, void (*edit)(Json&)) {
        Json file = Json::parse(testing_support::readText(sharePath()));
        edit(file);
        const fs::path path = *files_ / name;
        EXPECT_TRUE(platform::files::writeAtomically(path, std::string_view(file.dump())));
        return path;
    }

    // The game opening `file` on the data folder, with `more` arguments; its summary into `out`.
    int open(const fs::path& file, const std::string& more, std::string& out,
             const fs::path& errors = "/dev/null") const {
        return exitStatus(std::string(INKFALL_BINARY) + " --headless --size 270x480 --assets " +
                              INKFALL_SOURCE_ASSETS + " --data-dir '" + data.string() + "' --open '" +
                              file.string() + "' " + more + " --summary",
                          out, errors);
    }
    static std::string levelName() { return Json::parse(levelText())["name"]; }

    testing_support::TempFolder folder{"inkfall-open"};
    const fs::path data = folder / "data";

    static testing_support::TempFolder* files_;
};

testing_support::TempFolder* SharedLevel::files_ = nullptr;

TEST_F(SharedLevel, CheckerProvesLevelFilesAndShareFilesAsPackagedLevels) {
    const fs::path level = *files_ / "copy.json";
    ASSERT_TRUE(platform::files::writeAtomically(level, std::string_view(levelText())));
    std::string out;
    ASSERT_EQ(exitStatus(std::string(INKFALL_CHECKER_BINARY) + " --assets " + INKFALL_SOURCE_ASSETS +
                             " --file " + sharePath().string() + " " + level.string(),
                         out),
              0)
        << out;
    const auto verdicts = lines(out);
    ASSERT_EQ(verdicts.size(), 2u);
    for (std::size_t i = 0; i < verdicts.size(); ++i) {
        EXPECT_EQ(verdicts[i]["file"], (i == 0 ? sharePath() : level).string());
        EXPECT_TRUE(verdicts[i]["won"]);
        EXPECT_EQ(verdicts[i]["stars"], 3);
        EXPECT_FALSE(verdicts[i].contains("ok"));
    }
}

TEST_F(SharedLevel, CheckerFailsARefusedOrUnsolvedFileWithItsReason) {
    const fs::path refused = badShare("refused.inkfall", [](Json& f) { f["level"].erase("target"); });
    // Without its hint there is nothing to prove it with.
    const fs::path unsolved = badShare("unsolved.json", [](Json& f) {
        f = f["level"];
        f.erase("hint");
    });
    std::string out;
    ASSERT_EQ(exitStatus(std::string(INKFALL_CHECKER_BINARY) + " --assets " + INKFALL_SOURCE_ASSETS +
                             " --file " + refused.string() + " " + unsolved.string(),
                         out),
              1);
    const auto verdicts = lines(out);
    ASSERT_EQ(verdicts.size(), 2u);
    EXPECT_EQ(verdicts[0]["why"], "refused: level.target: missing");
    EXPECT_FALSE(verdicts[0]["ok"]);
    EXPECT_FALSE(verdicts[1]["ok"]);
    EXPECT_FALSE(verdicts[1]["won"]);
}

TEST_F(SharedLevel, OpenedShareFileIsAPlayersLevelAndItsSolutionWins) {
    std::string out;
    ASSERT_EQ(open(sharePath(), "--watch --frames 600", out), 0);
    const Json summary = summaryOf(out);
    EXPECT_EQ(summary["customLevel"], levelName());
    EXPECT_EQ(summary["state"], "won");
    EXPECT_EQ(summary["stars"], 3);
    EXPECT_EQ(summary["levelLabel"], levelName());
    // Imported as a level file of the player's own, under its own result.
    std::string problem;
    EXPECT_TRUE(readLevelFile(testing_support::readText(data / "levels" / (levelName() + ".json")), problem))
        << problem;
    platform::PreferenceStore stored(data / "prefs.json");
    EXPECT_GT(stored.getFloat("MyLevelUsedInk-" + levelName(), -1.0f), 0.0f);
    EXPECT_FALSE(stored.hasKey("LevelUsedInk-" + std::to_string(kLevel)));
    EXPECT_FALSE(fs::exists(data / "screenshot"));
    // Its proof and run come along, so it can be passed on again.
    const fs::path kept = data / "levels" / levelName();
    EXPECT_EQ(Json::parse(testing_support::readText(kept.string() + ".proof.json")),
              Json::parse(testing_support::readText(sharePath()))["proof"]);
    EXPECT_EQ(platform::InputRecording::load(kept.string() + ".solution.jsonl")->events(),
              readShareFile(testing_support::readText(sharePath()), problem)->solution->events());

    // The same name opened as a plain level file: the proof was of another level.
    const fs::path plain = badShare("plain.json", [](Json& f) { f = f["level"]; });
    ASSERT_EQ(open(plain, "--frames 2", out), 0);
    EXPECT_FALSE(fs::exists(kept.string() + ".proof.json"));
    EXPECT_FALSE(fs::exists(kept.string() + ".solution.jsonl"));
}

TEST_F(SharedLevel, APlayersLevelLeavesThePackagedProgressAlone) {
    // The packaged level won first, its picture saved; then its copy shared, opened and won.
    const fs::path solutions = folder / "solutions";
    ASSERT_TRUE(testing_support::runProgram(std::string(INKFALL_CHECKER_BINARY) + " --assets " +
                                            INKFALL_SOURCE_ASSETS + " --solutions " + solutions.string() +
                                            " " + std::to_string(kLevel)));
    ASSERT_TRUE(testing_support::runProgram(
        std::string(INKFALL_BINARY) + " --headless --size 270x480 --assets " + INKFALL_SOURCE_ASSETS +
        " --data-dir '" + data.string() + "' --level " + std::to_string(kLevel) + " --input " +
        (solutions / ("Level_" + std::to_string(kLevel) + ".jsonl")).string() + " --frames 600"));
    const std::string key = "LevelUsedInk-" + std::to_string(kLevel);
    const fs::path picture = data / "screenshot" / ("Level_" + std::to_string(kLevel) + ".png");
    const std::string pictureBefore = testing_support::readText(picture);
    ASSERT_FALSE(pictureBefore.empty());
    const float before = platform::PreferenceStore(data / "prefs.json").getFloat(key, -1.0f);
    ASSERT_GT(before, 0.0f);

    std::string out;
    ASSERT_EQ(open(sharePath(), "--watch --frames 600", out), 0);
    EXPECT_EQ(summaryOf(out)["state"], "won");
    platform::PreferenceStore stored(data / "prefs.json");
    EXPECT_EQ(stored.getFloat(key, -1.0f), before);
    EXPECT_EQ(stored.getInt("LevelInGame", 0), kLevel);
    EXPECT_GT(stored.getFloat("MyLevelUsedInk-" + levelName(), -1.0f), 0.0f);
    EXPECT_EQ(testing_support::readText(picture), pictureBefore);
}

TEST_F(SharedLevel, OpenedLevelFileIsPlayedAsThePlayersLevel) {
    Json level = Json::parse(levelText());
    // A name from outside never makes a path of its own.
    level["name"] = "../../Ramp/..";
    const fs::path file = folder / "ramp.json";
    ASSERT_TRUE(platform::files::writeAtomically(file, std::string_view(level.dump())));
    std::string out;
    ASSERT_EQ(open(file, "--frames 5", out), 0);
    const Json summary = summaryOf(out);
    EXPECT_EQ(summary["scene"], "game");
    EXPECT_EQ(summary["customLevel"], "Ramp");
    EXPECT_EQ(summary["state"], "waiting");
    EXPECT_TRUE(fs::exists(data / "levels" / "Ramp.json"));
}

struct Refusal {
    const char* name;
    void (*edit)(Json&);  // made of the good share file; null: the file below as it is
    const char* file;     // written as this
    const char* more;     // further arguments
    const char* reason;   // the error line ends with it
};

class OpenRefuses : public SharedLevel, public testing::WithParamInterface<Refusal> {};

TEST_P(OpenRefuses, ABadFileWithItsReasonWritingNothing) {
    const Refusal& r = GetParam();
    fs::path path = *files_ / r.file;
    if (r.edit) path = badShare(std::string(r.name) + "-" + r.file, r.edit);
    std::string out;
    const fs::path errors = folder / "errors.txt";
    EXPECT_EQ(open(path, r.more, out, errors), 2);
    const std::string said = testing_support::readText(errors);
    EXPECT_NE(said.find("inkfall: --open " + path.string() + ": " + r.reason), std::string::npos) << said;
    EXPECT_FALSE(fs::exists(data));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenRefuses,
    testing::Values(
        Refusal{"Missing", nullptr, "nowhere.inkfall", "", "(file): cannot be read"},
        Refusal{"NewerVersion", [](Json& f) { f["version"] = 2; }, "castle.inkfall", "", "version: not 1"},
        Refusal{"BadLevel", [](Json& f) { f["level"]["obstacles"] = 1; }, "castle.inkfall", "",
                "level.obstacles: not a list"},
        Refusal{"BadSolution", [](Json& f) { f["solution"][1]["type"] = "drag"; }, "castle.inkfall",
                "--watch", "solution[1]: \"type\" is not down, move or up"},
        Refusal{"BadProof", [](Json& f) { f["proof"].erase("won"); }, "castle.inkfall", "",
                "proof.won: not true or false"},
        // Named as a level file, read as one: a share file is no level.
        Refusal{"ShareFileNamedAsLevel", [](Json&) {}, "castle.json", "", "format: unknown field"},
        Refusal{"LevelFileWatched", [](Json& f) { f = f["level"]; }, "castle.json", "--watch",
                "a level file, with no solution to watch"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// The editor reads a file as --open does: a good one opens in it, a refused one stops the run first.
TEST_F(SharedLevel, EditOpensAGoodFileAndRefusesABadOneWritingNothing) {
    const auto edit = [&](const fs::path& file, std::string& out, const fs::path& errors) {
        return exitStatus(std::string(INKFALL_BINARY) + " --headless --size 270x480 --assets " +
                              INKFALL_SOURCE_ASSETS + " --data-dir '" + data.string() + "' --edit '" +
                              file.string() + "' --frames 3 --summary",
                          out, errors);
    };
    std::string out;
    const fs::path errors = folder / "errors.txt";
    const fs::path bad = badShare("bad.inkfall", [](Json& f) { f["level"]["target"] = "here"; });
    EXPECT_EQ(edit(bad, out, errors), 2);
    const std::string said = testing_support::readText(errors);
    EXPECT_NE(said.find("inkfall: --edit " + bad.string() + ": level.target: not a point [x, y]"),
              std::string::npos)
        << said;
    EXPECT_FALSE(fs::exists(data));

    ASSERT_EQ(edit(sharePath(), out, errors), 0);
    const Json summary = summaryOf(out);
    EXPECT_EQ(summary["scene"], "Editor");
    EXPECT_EQ(summary["customLevel"], levelName());
    // Opened, not imported: nothing is the player's until it is saved.
    EXPECT_FALSE(fs::exists(data / "levels"));
}

TEST_F(SharedLevel, OpenRefusesAFileBeyondTheLimit) {
    const fs::path huge = folder / "huge.inkfall";
    ASSERT_TRUE(
        platform::files::writeAtomically(huge, std::string_view(std::string(ShareFile::kMaxBytes + 1, ' '))));
    std::string out;
    EXPECT_EQ(open(huge, "", out), 2);
    EXPECT_FALSE(fs::exists(data));
}

}  // namespace
