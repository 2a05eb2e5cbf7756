// Two copies of the real game on one data folder, each winning its own level at the same time: neither
// result may be lost, whichever copy saves last.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/store/PreferenceStore.h"
#include "support/Programs.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(SharedDataFolder, TwoCopiesWinningAtOnceKeepBothResults) {
    const testing_support::TempFolder folder("inkfall-shared");
    const fs::path solutions = folder / "solutions";
    ASSERT_TRUE(testing_support::runProgram(std::string(INKFALL_CHECKER_BINARY) + " --assets " +
                                            INKFALL_SOURCE_ASSETS + " --solutions " + solutions.string() +
                                            " 1 2"));
    const fs::path data = folder / "data";
    const auto copy = [&](int level) {
        return std::string(INKFALL_BINARY) + " --headless --size 270x480 --assets " + INKFALL_SOURCE_ASSETS +
               " --data-dir " + data.string() + " --level " + std::to_string(level) + " --input " +
               (solutions / ("Level_" + std::to_string(level) + ".jsonl")).string() + " --frames 600";
    };
    // Both start before either wins, so each holds the store as it was before the other's win.
    ASSERT_TRUE(testing_support::runProgram(copy(1) + " & " + copy(2) + " & wait %1 && wait %2"));

    platform::PreferenceStore stored(data / "prefs.json");
    EXPECT_GT(stored.getFloat("LevelUsedInk-1", -1.0f), 0.0f);
    EXPECT_GT(stored.getFloat("LevelUsedInk-2", -1.0f), 0.0f);
}

}  // namespace
