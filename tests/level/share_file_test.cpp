// Share files are outside input: read as strictly as a level file, within limits, and what the writer makes
// reads back as it was.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "level/ShareFile.h"
#include "support/ErrorLines.h"

namespace {

using Json = nlohmann::json;

// The error cases start from this complete level and reach into obstacles[0], so that entry has to
// stay.
constexpr const char* kLevel =
    R"({"schemaVersion": 1, "name": "Ramp", "character": [0, 2], "target": [1, -2],
        "obstacles": [{"shape": "square", "position": [0, 0], "size": [2, 0.5]}],
        "hint": {"strokes": [{"points": [[-1, 1], [1, 1]]}]}})";
// stars is at the top of its 0 to 3 range, so the case that sets 4 is one past it. Without tapWins
// the writer refuses the proof.
constexpr const char* kProof =
    R"({"file": "ramp.json", "won": true, "seconds": 4.2, "ratio": 0.31, "stars": 3, "tapWins": false})";

// Written out, this becomes four solution entries: the screen size at index 0, then down, move and
// up at 1 to 3. The error cases address entries by these indices, so adding or removing an event
// here shifts them.
platform::InputRecording drag() {
    platform::InputRecording r(1080, 1920);
    r.add({130, platform::PointerEventType::Down, {100.0f, 900.0f}});
    r.add({131, platform::PointerEventType::Move, {300.0f, 900.0f}});
    r.add({140, platform::PointerEventType::Up, {300.0f, 900.0f}});
    return r;
}

// The check does not stop the test, so a refused write falls back to an empty object. Parsing that
// can't throw, and the writer's reason is already printed when the caller's own checks fail.
Json goodFile() {
    std::string problem;
    const auto text = writeShareFile(kLevel, drag(), kProof, problem);
    EXPECT_TRUE(text) << problem;
    return Json::parse(text.value_or("{}"));
}

TEST(ShareFile, WhatTheWriterMakesReadsBack) {
    const std::string text = goodFile().dump();
    const auto share = parseShareFile(text, "ramp.inkfall");
    ASSERT_TRUE(share);
    EXPECT_EQ(share->level.name, "Ramp");
    EXPECT_EQ(share->level.obstacles.size(), 1u);
    ASSERT_TRUE(share->solution);
    EXPECT_EQ(share->solution->screenWidth(), 1080);
    // Each call to drag() builds the same events, so a fresh one serves as the expected value.
    EXPECT_EQ(share->solution->events(), drag().events());
    // Compared as parsed JSON, because key order and spacing may change on the way through the
    // file.
    EXPECT_EQ(Json::parse(share->proof), Json::parse(kProof));
    // The level part stands as a level file of its own.
    std::string problem;
    EXPECT_TRUE(readLevelFile(share->levelText, problem)) << problem;
    EXPECT_TRUE(isShareFileName("castle.inkfall"));
    EXPECT_FALSE(isShareFileName("castle.json"));
}

// The writer checks the level and the proof and puts the reason in problem, under the name of the
// part. Here a colon follows "level", while the reader joins its field with a dot, as in
// level.target.
TEST(ShareFile, WriterRefusesWhatNoReaderWouldTake) {
    std::string problem;
    EXPECT_FALSE(writeShareFile(R"({"schemaVersion": 1, "target": [0, 0]})", drag(), kProof, problem));
    EXPECT_EQ(problem, "level: character: missing");
    EXPECT_FALSE(writeShareFile(kLevel, drag(), R"({"won": true})", problem));
    EXPECT_EQ(problem, "proof.tapWins: not true or false");
}

// One case: edit damages a fresh good file, and expected is the logged line without its "SHARE:
// ramp.inkfall: " start.
struct BadShare {
    const char* name;
    std::function<void(Json&)> edit;  // made of a good file
    std::string expected;             // the error line
};

class ShareFileErrors : public testing::TestWithParam<BadShare> {};

TEST_P(ShareFileErrors, NameFileFieldAndReason) {
    Json file = goodFile();
    GetParam().edit(file);
    // Listening starts after goodFile() and the edit, so the count of one belongs to the parse
    // alone.
    testing_support::ErrorLines errors;
    platform::log::setEcho(false);
    EXPECT_FALSE(parseShareFile(file.dump(), "ramp.inkfall"));
    // Echo goes back on before the ASSERT, which could leave the function early and keep later
    // tests quiet.
    platform::log::setEcho(true);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(errors.lines[0], "SHARE: ramp.inkfall: " + GetParam().expected);
}

Json event(long frame) { return {{"frame", frame}, {"type", "move"}, {"x", 1}, {"y", 1}}; }

// SolutionBackwards puts frame 1 right after the move at frame 131. The last lambda makes the case
// name part of the test name, where gtest accepts no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShareFileErrors,
    testing::Values(
        BadShare{"NotAnObject", [](Json& f) { f = Json::array(); }, "(file): not an object"},
        BadShare{"OtherFormat", [](Json& f) { f["format"] = "zip"; }, "format: not inkfall-share"},
        BadShare{"NewerVersion", [](Json& f) { f["version"] = 2; }, "version: not 1"},
        BadShare{"UnknownField", [](Json& f) { f["author"] = "me"; }, "author: unknown field"},
        BadShare{"NoLevel", [](Json& f) { f.erase("level"); }, "level: missing"},
        BadShare{"LevelNotObject", [](Json& f) { f["level"] = "Ramp"; }, "level: not an object"},
        // The level reader's own error, under the level's field.
        BadShare{"LevelObstacle", [](Json& f) { f["level"]["obstacles"][0]["shape"] = "star"; },
                 "level.obstacles[0].shape: not one of square, circle, polygon, custom"},
        BadShare{"LevelSchema", [](Json& f) { f["level"].erase("schemaVersion"); },
                 "level.schemaVersion: missing"},
        BadShare{"SolutionNotList", [](Json& f) { f["solution"] = 3; }, "solution: not a list"},
        BadShare{"SolutionEmpty", [](Json& f) { f["solution"] = Json::array(); }, "solution: empty"},
        BadShare{"SolutionHeader", [](Json& f) { f["solution"].erase(0); },
                 "solution[0]: first line must be {\"screen\": [W, H]}"},
        BadShare{"SolutionOffScreen", [](Json& f) { f["solution"][2]["x"] = 1e9; },
                 "solution[2]: \"x\" is outside the screen by more than its width"},
        BadShare{"SolutionBackwards", [](Json& f) { f["solution"][3]["frame"] = 1; },
                 "solution[3]: frame 1 goes backwards"},
        BadShare{"SolutionTooLong",
                 [](Json& f) {
                     // The four entries already there plus the maximum go over the limit whether
                     // or not the header counts. Frame 200 is past the drag's last frame, 140, so
                     // the added events don't go backwards and length is the only fault.
                     for (std::size_t i = 0; i < ShareFile::kMaxSolutionLines; ++i)
                         f["solution"].push_back(event(200));
                 },
                 "solution: longer than 36000 lines"},
        BadShare{"ProofNotObject", [](Json& f) { f["proof"] = true; }, "proof: not an object"},
        BadShare{"ProofStars", [](Json& f) { f["proof"]["stars"] = 4; },
                 "proof.stars: not a whole number from 0 to 3"},
        BadShare{"ProofUnknown", [](Json& f) { f["proof"]["cheat"] = 1; }, "proof.cheat: unknown field"},
        // First error wins: the level comes before the solution.
        BadShare{"FirstErrorWins",
                 [](Json& f) {
                     // Two faults at once, yet the test still expects a single line.
                     f["level"].erase("target");
                     f["solution"] = 3;
                 },
                 "level.target: missing"}),
    [](const testing::TestParamInfo<BadShare>& info) { return std::string(info.param.name); });

TEST(ShareFile, RefusesTextBeyondTheLimitOrNotJson) {
    std::string problem;
    // Spaces alone are not JSON either, so getting the size message shows that the length is
    // checked before parsing.
    EXPECT_FALSE(readShareFile(std::string(ShareFile::kMaxBytes + 1, ' '), problem));
    EXPECT_EQ(problem, "(file): larger than 4 MiB");
    // Cut off after its first key, so parsing fails and the reader turns that into a reason.
    EXPECT_FALSE(readShareFile("{\"format\": ", problem));
    EXPECT_EQ(problem, "(file): not valid JSON");
}

}  // namespace
