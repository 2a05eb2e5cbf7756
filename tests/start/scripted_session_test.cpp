// A first session scripted as a tool would drive the real game: headless runs from a fresh data folder,
// buttons and tiles found in --ui-dump and pressed through --input. Start page, play, the first level's
// solution (the level checker's), next level, home: the level list of chapter 1 then shows level 1 with
// three stars and the picture the win saved.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/Programs.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Press {
    long frame;
    float x, y;
};

class ScriptedSession : public testing::Test {
protected:
    ScriptedSession() : dir_(fs::temp_directory_path() / ("inkfall-session-" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~ScriptedSession() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // A headless run from a fresh data folder through the boot scene with the script so far; its summary
    // and interface dump.
    struct Result {
        json summary;
        json elements;
        fs::path data;
    };
    Result play(long frames) {
        const std::string name = "run" + std::to_string(runs_++);
        const fs::path input = dir_ / (name + ".jsonl");
        {
            std::ofstream out(input);
            out << json{{"screen", {1080, 1920}}}.dump() << "\n";
            for (const std::string& line : events_) out << line << "\n";
        }
        const fs::path dump = dir_ / (name + ".json");
        Result r{json(), json(), dir_ / (name + "-data")};
        const auto out = testing_support::runProgram(
            std::string(INKFALL_GAME_BINARY) + " --headless --assets " + INKFALL_SOURCE_ASSETS +
            " --data-dir " + r.data.string() + " --input " + input.string() + " --frames " +
            std::to_string(frames) + " --summary --ui-dump " + dump.string());
        EXPECT_TRUE(out) << name;
        if (!out) return r;
        // The summary is the last line (it holds objects of its own, so not the last brace).
        const std::size_t end = out->find_last_not_of('\n');
        const std::size_t start = end == std::string::npos ? std::string::npos : out->rfind('\n', end);
        r.summary = json::parse(out->substr(start == std::string::npos ? 0 : start + 1));
        r.elements = json::parse(testing_support::readText(dump));
        return r;
    }
    // The centre of the first listed element whose `key` is `value`.
    static std::optional<std::pair<float, float>> centreOf(const json& elements, const std::string& key,
                                                           const std::string& value) {
        for (const json& e : elements)
            if (e.contains(key) && e[key].is_string() && e[key] == value) {
                const auto& r = e["rect"];
                return std::make_pair(r[0].get<float>() + r[2].get<float>() * 0.5f,
                                      r[1].get<float>() + r[3].get<float>() * 0.5f);
            }
        return std::nullopt;
    }
    void press(long frame, std::pair<float, float> at) {
        events_.push_back(json{{"frame", frame}, {"type", "down"}, {"x", at.first}, {"y", at.second}}.dump());
        events_.push_back(
            json{{"frame", frame + 1}, {"type", "up"}, {"x", at.first}, {"y", at.second}}.dump());
    }
    // The checker's solution of level 1, recorded from the first frame of a play scene opened directly,
    // moved to start with the play scene of this session.
    void appendSolution(long sceneFirstFrame) {
        const fs::path solutions = dir_ / "solutions";
        ASSERT_TRUE(testing_support::runProgram(std::string(INKFALL_CHECKER_BINARY) + " --assets " +
                                                INKFALL_SOURCE_ASSETS + " --solutions " + solutions.string() +
                                                " 1"));
        std::istringstream lines(testing_support::readText(solutions / "Level_1.jsonl"));
        for (std::string line; std::getline(lines, line);) {
            if (line.empty()) continue;
            json e = json::parse(line);
            if (!e.contains("frame")) continue;
            e["frame"] = e["frame"].get<long>() + sceneFirstFrame - 1;
            events_.push_back(e.dump());
            lastFrame_ = std::max(lastFrame_, e["frame"].get<long>());
        }
    }

    fs::path dir_;
    std::vector<std::string> events_;
    long lastFrame_ = 0;
    int runs_ = 0;
};

TEST_F(ScriptedSession, FromTheStartPageToTheLevelListWithTheSolvedLevelsPicture) {
    const Result opened = play(10);
    EXPECT_EQ(opened.summary["page"], "start");
    const auto playButton = centreOf(opened.elements, "handler", "EnterGameScene");
    ASSERT_TRUE(playButton) << "the start page lists its play button";
    press(10, *playButton);  // the play scene's first frame is 12

    appendSolution(12);
    const long won = lastFrame_ + 6 * 60;  // the win, its dialog and every star
    const Result solved = play(won);
    EXPECT_EQ(solved.summary["scene"], "game");
    EXPECT_EQ(solved.summary["state"], "won");
    EXPECT_EQ(solved.summary["stars"], 3);
    const auto next = centreOf(solved.elements, "handler", "nextLevel");
    ASSERT_TRUE(next) << "the win dialog lists its next-level button";
    press(won, *next);

    const Result second = play(won + 20);
    EXPECT_EQ(second.summary["level"], 2);
    const auto home = centreOf(second.elements, "handler", "demoOnHomeClick");
    ASSERT_TRUE(home) << "the play screen lists its home button";
    press(won + 20, *home);

    const Result back = play(won + 40);
    EXPECT_EQ(back.summary["scene"], "Start");
    EXPECT_EQ(back.summary["page"], "levels");
    EXPECT_EQ(back.summary["chapter"], 1);
    const std::string tile = "LevelList/Content/Level1/";
    int stars = 0;
    std::optional<std::string> picture;
    for (const json& e : back.elements) {
        const std::string path = e.value("path", "");
        for (const char* star : {"Star1", "Star2", "Star3"})
            if (path.ends_with(tile + star)) ++stars;
        if (path.ends_with(tile + "Frame/Face") && e.contains("picture"))
            picture = e["picture"].get<std::string>();
    }
    EXPECT_EQ(stars, 3);
    ASSERT_TRUE(picture);
    EXPECT_EQ(fs::path(*picture), back.data / "screenshot" / "Level_1.png");
}

}  // namespace
