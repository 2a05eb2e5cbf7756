// Level files are parsed strictly: a bad one gets one error line naming file, field and reason.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "level/LevelFile.h"
#include "platform/core/LogChannel.h"

namespace {

// Checks the level parser from both sides: what it refuses and with which words, and what it
// accepts and keeps. The refusals are a table of texts paired with the full log line expected, run
// through one test body that listens to the log while it parses. The acceptances read single
// levels built in memory, then send every packaged level and one made by hand through the writer
// and back, comparing whole values. Nothing here starts an engine; the parser takes text and a
// file name, and the name serves the error line.
struct BadFile {
    std::string text;
    std::string expected;  // the error line
};

class LevelFileErrors : public testing::TestWithParam<BadFile> {};

// The listener holds a reference to the local list, so it has to be removed before the test
// returns. That is why the parse is checked with EXPECT and the first ASSERT, which may return
// early, comes only after the echo is back on and the listener is gone.
TEST_P(LevelFileErrors, NameFileFieldAndReason) {
    std::vector<std::string> errors;
    const int id = platform::log::addListener([&](const platform::log::Entry& entry) {
        if (entry.level == platform::log::Level::Error) errors.emplace_back(entry.line);
    });
    platform::log::setEcho(false);
    EXPECT_FALSE(parseLevelFile(GetParam().text, "Level_7.json"));
    platform::log::setEcho(true);
    platform::log::removeListener(id);
    // Exactly one: a parser that went on after the first fault and logged a second line would fail
    // here, and the index below needs an element.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], GetParam().expected);
}

// The required fields with valid values and no braces, so a case adds its own braces and one
// faulty field, and the error can only be about that field.
constexpr const char* kHead = R"("schemaVersion": 1, "character": [0, 1], "target": [1, 0])";

// A level whose one obstacle is a polygon of `count` points round a circle.
std::string polygonLevel(int count) {
    std::string points;
    for (int i = 0; i < count; ++i) {
        // A full turn in radians split into count equal steps. Point 0 is written as [1.000000,
        // 0.000000], and each later one brings its own leading comma, so the list has no trailing
        // comma, which JSON forbids.
        const double a = 6.283185307179586 * i / count;
        points += (i ? ", [" : "[") + std::to_string(std::cos(a)) + ", " + std::to_string(std::sin(a)) + "]";
    }
    // The tail closes, in order, the points, the obstacle, the obstacle list and the level.
    return std::string("{") + kHead +
           R"(, "obstacles": [{"shape": "polygon", "position": [0, 0], "points": [)" + points + "]}]}";
}

// Several cases sit just past one limit while keeping within the others. The version 4294967297 is
// 2^32 + 1, which would pass as 1 if cut to 32 bits. 1e39 fits a double but exceeds the largest
// float, about 3.4e38. The long hint stays 9 units wide, under the limit of 10, but its eight legs
// of 12.7 units add up to about 102 units, too many dashes. The pin names obstacle 0 in a level
// that has none.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelFileErrors,
    testing::Values(
        BadFile{"{not json", "LEVEL: Level_7.json: (file): not valid JSON"},
        BadFile{"[1, 2]", "LEVEL: Level_7.json: (file): not an object"},
        BadFile{R"({"character": [0, 1], "target": [1, 0]})", "LEVEL: Level_7.json: schemaVersion: missing"},
        BadFile{R"({"schemaVersion": 2, "character": [0, 1], "target": [1, 0]})",
                "LEVEL: Level_7.json: schemaVersion: not 1"},
        BadFile{R"({"schemaVersion": 4294967297, "character": [0, 1], "target": [1, 0]})",
                "LEVEL: Level_7.json: schemaVersion: not 1"},
        BadFile{R"({"schemaVersion": 1, "target": [1, 0]})", "LEVEL: Level_7.json: character: missing"},
        BadFile{R"({"schemaVersion": 1, "character": [0], "target": [1, 0]})",
                "LEVEL: Level_7.json: character: not a point [x, y]"},
        BadFile{R"({"schemaVersion": 1, "character": [0, 1], "target": [1, 0], "colour": 3})",
                "LEVEL: Level_7.json: colour: unknown field"},
        BadFile{
            (std::string("{") + kHead +
             R"(, "obstacles": [{"position": [0, 0]}, {"shape": "polygon", "position": [0, 0], "points": [[0, 0], [1, 0]]}]})"),
            "LEVEL: Level_7.json: obstacles[1].points: fewer than 3 points"},
        BadFile{polygonLevel(2049), "LEVEL: Level_7.json: obstacles[0].points: more than 2048 points"},
        BadFile{(std::string("{") + kHead + R"(, "obstacles": [{"shape": "star", "position": [0, 0]}]})"),
                "LEVEL: Level_7.json: obstacles[0].shape: not one of square, circle, polygon, custom"},
        BadFile{(std::string("{") + kHead + R"(, "pins": [{"position": [0, 0], "obstacle": 0}]})"),
                "LEVEL: Level_7.json: pins[0].obstacle: not the index of an obstacle"},
        BadFile{(std::string("{") + kHead + R"(, "hint": {"type": "sometimes"}})"),
                "LEVEL: Level_7.json: hint.type: not one of auto, manual"},
        BadFile{(std::string("{") + kHead + R"(, "hint": {"strokes": [{"points": [[0, 0]]}]}})"),
                "LEVEL: Level_7.json: hint.strokes[0].points: fewer than 2 points"},
        // Finite as doubles, infinite as the floats the game holds.
        BadFile{(std::string("{") + kHead + R"(, "obstacles": [{"position": [0, 0], "angle": 1e39}]})"),
                "LEVEL: Level_7.json: obstacles[0].angle: not a finite number"},
        BadFile{(std::string("{") + kHead + R"(, "obstacles": [{"position": [1e39, 0]}]})"),
                "LEVEL: Level_7.json: obstacles[0].position: not a finite point"},
        BadFile{R"({"schemaVersion": 1, "character": [0, -1e39], "target": [1, 0]})",
                "LEVEL: Level_7.json: character: not a finite point"},
        BadFile{(std::string("{") + kHead + R"(, "hint": {"clipTime": 1e40}})"),
                "LEVEL: Level_7.json: hint.clipTime: not a finite number"},
        // Finite, but far beyond any level.
        BadFile{
            (std::string("{") + kHead +
             R"(, "obstacles": [{"shape": "polygon", "position": [0, 0], "points": [[0, 0], [1e14, 1e14], [1e14, 0], [0, 1e14]]}]})"),
            "LEVEL: Level_7.json: obstacles[0].points[1]: outside the world (beyond 100 units)"},
        BadFile{(std::string("{") + kHead + R"(, "obstacles": [{"position": [0, 0], "size": [1e6, 1]}]})"),
                "LEVEL: Level_7.json: obstacles[0].size: outside the world (beyond 100 units)"},
        BadFile{(std::string("{") + kHead +
                 R"(, "obstacles": [{"shape": "circle", "position": [0, 0], "radius": 1e20}]})"),
                "LEVEL: Level_7.json: obstacles[0].radius: outside the world (beyond 100 units)"},
        // A hint's dashed picture grows with the square of its extent, the walk with its dashes.
        BadFile{(std::string("{") + kHead + R"(, "hint": {"strokes": [{"points": [[0, 0], [20, 20]]}]}})"),
                "LEVEL: Level_7.json: hint.strokes[0].points: wider or taller than 10 units"},
        BadFile{
            (std::string("{") + kHead +
             R"(, "hint": {"strokes": [{"points": [[0, 0], [9, 9], [0, 0], [9, 9], [0, 0], [9, 9], [0, 0], [9, 9], [0, 0]]}]}})"),
            "LEVEL: Level_7.json: hint.strokes[0].points: more than 1000 dashes long"},
        BadFile{(std::string("{") + kHead + R"(, "pins": [], "obstacles": [{"position": [0, 101]}]})"),
                "LEVEL: Level_7.json: obstacles[0].position: outside the world (beyond 100 units)"}),
    [](const testing::TestParamInfo<BadFile>& info) {
        // The field the case is about, as a test name.
        std::string name;
        const std::string& line = info.param.expected;
        // Skips the first two ": " separators, after the channel and after the file name, so start
        // is at the field; the next separator ends it. From "LEVEL: Level_7.json:
        // obstacles[0].angle: ..." the name becomes obstacles_0__angle.
        const std::size_t start = line.find(": ", line.find(": ") + 2) + 2;
        for (char c : line.substr(start, line.find(": ", start) - start))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        // Several cases are about the same field, such as schemaVersion, and test names must be
        // unique, so the index is added.
        return name + "_" + std::to_string(info.index);
    });

// The limit is inclusive: 2048 points pass here, while the table above has 2049 refused.
TEST(LevelFile, TakesAPolygonOfTheMostPoints) {
    const auto level = parseLevelFile(polygonLevel(2048), "Level_1.json");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->obstacles.at(0).points.size(), 2048u);
}

TEST(LevelFile, ReadsEveryField) {
    const auto level = parseLevelFile(R"({
        "schemaVersion": 1, "name": "Demo", "character": [-1.5, 2], "target": [1, -1],
        "obstacles": [
            {"type": "yellow", "shape": "square", "position": [0, 0], "angle": 30, "size": [2, 0.5]},
            {"shape": "polygon", "position": [1, 1], "points": [[0, 1], [-1, -1], [1, -1]]}],
        "pins": [{"position": [0, 0], "obstacle": 0}],
        "hint": {"type": "auto", "intervalTime": 0.25, "clipTime": 1.5,
                 "strokes": [{"reverse": true, "points": [[0, 0], [1, 1]]}]}})",
                                      "Level_1.json");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->name, "Demo");
    // Exact comparison works because -1.5 and 2 have exact binary forms.
    EXPECT_EQ(level->character, (platform::Vector2{-1.5f, 2.0f}));
    ASSERT_EQ(level->obstacles.size(), 2u);
    EXPECT_EQ(level->obstacles[0].type, ObstacleType::Yellow);
    EXPECT_EQ(level->obstacles[0].size, (platform::Vector2{2.0f, 0.5f}));
    EXPECT_FLOAT_EQ(level->obstacles[0].angle, 30.0f);
    EXPECT_EQ(level->obstacles[1].shape, ObstacleShape::Polygon);
    EXPECT_EQ(level->obstacles[1].points.size(), 3u);
    EXPECT_EQ(level->pins.size(), 1u);
    EXPECT_EQ(level->tutorialType, TutorialType::Auto);
    EXPECT_FLOAT_EQ(level->clipTime, 1.5f);
    ASSERT_EQ(level->hint.size(), 1u);
    EXPECT_TRUE(level->hint[0].reverse);
}

// What the writer writes reads back as the same data: every packaged level, and a level with what none of
// them has (every shape, a pin, a hint picture, an automatic hint, awkward floats).
TEST(LevelFile, WrittenLevelsReadBackTheSame) {
    const char* env = std::getenv("INKFALL_ASSETS");
    // Without the variable the folder is looked up from the working directory. Each entry in it is
    // parsed as a level, so any other file placed there fails the test.
    const std::filesystem::path levels = std::filesystem::path(env ? env : "assets") / "levels";
    std::vector<LevelData> cases;
    for (const auto& entry : std::filesystem::directory_iterator(levels)) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        auto level = parseLevelFile(text.str(), entry.path().filename().string());
        ASSERT_TRUE(level) << entry.path();
        cases.push_back(std::move(*level));
    }
    // Guards against a nearly empty folder, with which the round trip would pass having proved
    // little.
    EXPECT_GE(cases.size(), 100u);
    LevelData every;
    every.name = "Every shape";
    // A third has no finite decimal form, so the writer must give enough digits to find the same
    // float again.
    every.character = {0.1f, -1.0f / 3.0f};
    every.target = {1e-7f, 99.5f};
    // The reference returned points into the vector and is good only until the next obstacle is
    // added, so each call uses it at once.
    const auto obstacle = [&](ObstacleType type, ObstacleShape shape) -> LevelData::Obstacle& {
        every.obstacles.push_back({});
        every.obstacles.back().type = type;
        every.obstacles.back().shape = shape;
        return every.obstacles.back();
    };
    obstacle(ObstacleType::Yellow, ObstacleShape::Square).size = {0.3f, 2.0f};
    every.obstacles.back().angle = 12.345f;
    obstacle(ObstacleType::Green, ObstacleShape::Circle).radius = 0.7f;
    every.obstacles.back().position = {1.0f, 2.0f};
    obstacle(ObstacleType::Green, ObstacleShape::Polygon).points = {{0, 1}, {-1, -1}, {1, -1}};
    obstacle(ObstacleType::Yellow, ObstacleShape::Custom).picture = "art/rock";
    // Index 1 is the circle, which lies at the same point; the obstacles must be there first for
    // the index to be valid.
    every.pins.push_back({{1.0f, 2.0f}, 1});
    every.tutorialType = TutorialType::Auto;
    every.intervalTime = 0.0f;
    every.clipTime = 1.25f;
    every.hint.resize(2);
    every.hint[0].points = {{0, 0}, {0.5f, 0.25f}};
    every.hint[0].reverse = true;
    // This stroke has a picture and no points, and it must still be accepted: the minimum of two
    // points is not asked of it.
    every.hint[1].picture = "art/hint";
    cases.push_back(every);
    for (const LevelData& level : cases) {
        const std::string text = writeLevelFile(level);
        const auto back = parseLevelFile(text, "written.json");
        ASSERT_TRUE(back) << text;
        // Compares the whole level with exact floats, so any rounding or dropped field in the
        // writer shows up.
        EXPECT_TRUE(*back == level) << level.name << "\n" << text;
    }
    // The character's x is 0.1f. Widened to a double it would print as 0.10000000149..., where the
    // 0.1 is followed by a digit and not by the comma.
    EXPECT_NE(writeLevelFile(every).find("0.1,"), std::string::npos) << "the shortest decimals";
}

}  // namespace
