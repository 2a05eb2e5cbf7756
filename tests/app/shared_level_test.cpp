// Shared levels through the real programs: a share file made of a packaged level and the level checker's
// solution for it, proved by the checker again; bad files are refused with their reason.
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
#include "support/Programs.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr int kLevel = 3;

std::vector<Json> lines(const std::string& text) {
    std::vector<Json> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) result.push_back(Json::parse(line));
    return result;
}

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

}  // namespace
