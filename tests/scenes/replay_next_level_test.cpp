// The real programs end to end: the level checker's solution of level 1, replayed by the game headless,
// ends on the win dialog with three stars; pressing the next-level button where --ui-dump lists it loads
// level 2.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "support/Programs.h"

namespace {

namespace fs = std::filesystem;

// The last line of a run's output: its summary.
nlohmann::json summaryOf(const std::string& output) {
    // Trailing newlines are skipped first, or the last line would seem empty. For the output "a",
    // newline, "{}", newline, the search ends on the closing brace, finds the newline before it
    // and parses "{}". Output of a single line is parsed from its start.
    const std::size_t end = output.find_last_not_of('\n');
    const std::size_t newline = end == std::string::npos ? std::string::npos : output.rfind('\n', end);
    return nlohmann::json::parse(output.substr(newline == std::string::npos ? 0 : newline + 1));
}

class ReplayedSolution : public testing::Test {
protected:
    ReplayedSolution() : dir_(fs::temp_directory_path() / ("inkfall-replay-" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~ReplayedSolution() override {
        std::error_code ignored;
        // The overload with an error code does not throw on a failed removal, which matters in a
        // destructor.
        fs::remove_all(dir_, ignored);
    }

    // Each run names its own data folder, so the second run does not start with progress saved by
    // the first. An empty result means that the run failed.
    std::optional<std::string> game(const std::string& data, const fs::path& input, int frames,
                                    const std::string& extra = "") {
        return testing_support::runProgram(std::string(INKFALL_GAME_BINARY) + " --headless --assets " +
                                           INKFALL_SOURCE_ASSETS + " --data-dir " + (dir_ / data).string() +
                                           " --level 1 --input " + input.string() + " --frames " +
                                           std::to_string(frames) + " --summary " + extra);
    }

    fs::path dir_;
};

TEST_F(ReplayedSolution, EndsOnThreeStarsAndTheNextLevelButtonOpensLevelTwo) {
    const fs::path solutions = dir_ / "solutions";
    // The checker writes its solution for level 1 into this folder, and that file then serves the
    // game directly as input.
    ASSERT_TRUE(testing_support::runProgram(std::string(INKFALL_CHECKER_BINARY) + " --assets " +
                                            INKFALL_SOURCE_ASSETS + " --solutions " + solutions.string() +
                                            " 1"));
    const fs::path solution = solutions / "Level_1.jsonl";
    ASSERT_TRUE(fs::exists(solution));

    constexpr int kFrames = 600;  // the win, its dialog and every star
    const fs::path dump = dir_ / "ui.json";
    const auto first = game("first", solution, kFrames, "--ui-dump " + dump.string());
    ASSERT_TRUE(first);
    const nlohmann::json won = summaryOf(*first);
    EXPECT_EQ(won["state"], "won");
    EXPECT_EQ(won["dialog"], "win");
    EXPECT_EQ(won["starsShown"], 3);

    const nlohmann::json elements = nlohmann::json::parse(testing_support::readText(dump));
    // Points into the parsed array, so that array has to stay alive and unchanged while the button
    // is used.
    const nlohmann::json* next = nullptr;
    for (const nlohmann::json& e : elements)
        if (e.value("handler", "") == "nextLevel") next = &e;
    ASSERT_NE(next, nullptr) << "the win dialog lists its next-level button";
    EXPECT_TRUE((*next)["interactable"].get<bool>());
    const auto& r = (*next)["rect"];
    // The rectangle holds left, bottom or top, width and height, so adding half the size gives the
    // centre: a left edge of 100 and a width of 40 give 120.
    const float x = r[0].get<float>() + r[2].get<float>() * 0.5f;
    const float y = r[1].get<float>() + r[3].get<float>() * 0.5f;

    // The same input, then a press and release on the button's centre.
    const fs::path pressed = dir_ / "pressed.jsonl";
    {
        // The inner block closes the stream, so the whole file is written before the game opens
        // it.
        std::ofstream out(pressed);
        out << testing_support::readText(solution);
        // The press comes at frame 600, the length of the first run, when the dialog is known to
        // be open. The release follows one frame later.
        out << nlohmann::json{{"frame", kFrames}, {"type", "down"}, {"x", x}, {"y", y}}.dump() << "\n";
        out << nlohmann::json{{"frame", kFrames + 1}, {"type", "up"}, {"x", x}, {"y", y}}.dump() << "\n";
    }
    // The ten extra frames cover the press, the release and the loading of level 2.
    const auto second = game("second", pressed, kFrames + 10);
    ASSERT_TRUE(second);
    const nlohmann::json moved = summaryOf(*second);
    EXPECT_EQ(moved["scene"], "game");
    EXPECT_EQ(moved["level"], 2);
    EXPECT_EQ(moved["dialog"], "none");
    EXPECT_EQ(moved["levelLabel"], "Level 2");
}

}  // namespace
