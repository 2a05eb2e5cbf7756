// The data folder under the real game, winning the level checker's solutions: two copies sharing it, and
// symbolic links planted in it, which no write of the game may follow out of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/store/Files.h"
#include "platform/store/PreferenceStore.h"
#include "support/Programs.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class DataFolder : public testing::Test {
protected:
    // Runs once, before the first test: the tests only read the solutions for levels 1 and 2, so
    // they can share them.
    static void SetUpTestSuite() {
        solutions_ = new testing_support::TempFolder("inkfall-solutions");
        ASSERT_TRUE(testing_support::runProgram(std::string(INKFALL_CHECKER_BINARY) + " --assets " +
                                                INKFALL_SOURCE_ASSETS + " --solutions " +
                                                solutions_->path().string() + " 1 2"));
    }
    static void TearDownTestSuite() {
        delete solutions_;
        solutions_ = nullptr;
    }

    // The game winning `level` on the data folder, its error lines into `errors`.
    std::string copy(int level, const fs::path& errors = "/dev/null") const {
        // The parentheses make a subshell, so a caller can put & behind the whole command and run
        // it as one job.
        return "(" + std::string(INKFALL_BINARY) + " --headless --size 270x480 --assets " +
               INKFALL_SOURCE_ASSETS + " --data-dir " + data.string() + " --level " + std::to_string(level) +
               " --input " + (solutions_->path() / ("Level_" + std::to_string(level) + ".jsonl")).string() +
               " --frames 600 2>" + errors.string() + ")";
    }

    // New for each test, as gtest builds a fresh fixture every time. It must stay declared before
    // data, whose initial value is made from it. data is only a path at this point; the fixture
    // does not create that folder.
    testing_support::TempFolder folder{"inkfall-data-folder"};
    const fs::path data = folder / "data";

private:
    static testing_support::TempFolder* solutions_;
};

testing_support::TempFolder* DataFolder::solutions_ = nullptr;

// In the shell line, wait with a job number returns that job's exit status, and && passes only if
// both copies succeeded. A bare wait would return 0 whatever they did.
TEST_F(DataFolder, TwoCopiesWinningAtOnceKeepBothResults) {
    // Both start before either wins, so each holds the store as it was before the other's win.
    ASSERT_TRUE(testing_support::runProgram(copy(1) + " & " + copy(2) + " & wait %1 && wait %2"));

    platform::PreferenceStore stored(data / "prefs.json");
    // A missing key gives the default -1 and fails here, which is how a win overwritten by the
    // other copy would show.
    EXPECT_GT(stored.getFloat("LevelUsedInk-1", -1.0f), 0.0f);
    EXPECT_GT(stored.getFloat("LevelUsedInk-2", -1.0f), 0.0f);
}

TEST_F(DataFolder, LinksPlantedInItAreNotFollowedAndTheWinIsStored) {
    const fs::path outside = folder / "outside";
    fs::create_directories(outside / "pictures");
    fs::create_directories(data);
    const std::string log = "a line of someone else's\n";
    // This store parses and has a key of its own, so reading it through the link would bring
    // Theirs into the player's store.
    const std::string store = R"({"version": 1, "ints": {"Theirs": 1}})";
    ASSERT_TRUE(platform::files::writeAtomically(outside / "log.jsonl", log));
    ASSERT_TRUE(platform::files::writeAtomically(outside / "store.json", store));
    fs::create_directory_symlink(outside / "pictures", data / "screenshot");
    fs::create_symlink(outside / "log.jsonl", data / "analytics.jsonl");
    fs::create_symlink(outside / "store.json", data / "prefs.json");
    // The target does not exist: creating a file through this dangling link would make
    // outside/lock, which is checked for after the run.
    fs::create_symlink(outside / "lock", data / "prefs.json.lock");

    const fs::path errors = folder / "errors";
    ASSERT_TRUE(testing_support::runProgram(copy(1, errors)));

    EXPECT_TRUE(fs::is_empty(outside / "pictures")) << "no level picture through screenshot/";
    EXPECT_EQ(platform::files::readText(outside / "log.jsonl"), log);
    EXPECT_EQ(platform::files::readText(outside / "store.json"), store);
    EXPECT_FALSE(fs::exists(outside / "lock"));
    // Stops the test if the name is still a link, as the store opened next would then read the
    // outside file.
    ASSERT_FALSE(fs::is_symlink(data / "prefs.json"));
    platform::PreferenceStore stored(data / "prefs.json");
    EXPECT_GT(stored.getFloat("LevelUsedInk-1", -1.0f), 0.0f);
    EXPECT_FALSE(stored.hasKey("Theirs"));

    const std::string lines = testing_support::readText(errors);
    // The braced list needs one element type, hence the explicit std::string on the last two. The
    // third text ends at "corrupt-", so the rest of that name is not compared.
    for (const std::string& expected :
         {"APP: " + (data / "screenshot").string() + ": a symbolic link in the data folder, not followed",
          "ANALYTICS: " + (data / "analytics.jsonl").string() + ": a symbolic link, not followed",
          std::string("PREFS: prefs.json: a symbolic link, not followed, kept as prefs.json.corrupt-"),
          std::string("PREFS: prefs.json.lock: a symbolic link, not followed")})
        EXPECT_NE(lines.find(expected), std::string::npos) << expected << "\nin:\n" << lines;
}

}  // namespace
