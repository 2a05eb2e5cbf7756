/*
 * Tests that pointer input can be recorded, saved as JSON lines and replayed with the same result
 * frame by frame. A fixed script drives one engine while it records; the saved file is then loaded
 * into a second engine and the button and position read after each frame are compared. Further
 * tests build recordings by hand to check scaling to another screen and the merging of moves. The
 * rest feed the loader text files: malformed ones must be refused with one error naming file, line
 * and reason, while blank lines and points at the allowed limits must load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/LogChannel.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecording.h"
#include "platform/store/Files.h"
#include "support/BareEngine.h"
#include "support/CaseName.h"
#include "support/ErrorLines.h"

namespace fs = std::filesystem;
using platform::InputRecording;
using platform::PointerEvent;
using platform::PointerEventType;
using platform::Vector2;

namespace {

using testing_support::ErrorLines;

// What the tests compare per frame, for button 0 only. The defaulted comparison is exact, floats
// included, so a replay has to reproduce positions without any rounding drift.
struct FrameState {
    bool down, held, up;
    Vector2 position;
    bool operator==(const FrameState&) const = default;
};

class InputRecordingTest : public testing::Test {
protected:
    static testing_support::BareEngineDef screen(int width, int height) {
        testing_support::BareEngineDef def;
        def.width = width;
        def.height = height;
        return def;
    }

    static FrameState state(platform::Engine& engine) {
        const platform::Input& in = engine.input();
        return {in.getMouseButtonDown(0), in.getMouseButton(0), in.getMouseButtonUp(0), in.mousePosition()};
    }

    // A drag with a tap inside one frame and a secondary click, which a recording leaves out.
    static std::vector<FrameState> playScript(platform::Engine& engine) {
        // Events are scripted before engine.frame() and the state is read after it, because input
        // takes effect at the next frame. Entry f of the result therefore shows the events
        // scripted at step f: entry 3 holds the press at {100, 200}, entry 4 the move to {116,
        // 204}.
        platform::Input& in = engine.input();
        std::vector<FrameState> states;
        for (int f = 0; f < 40; ++f) {
            if (f == 3) in.scriptMouseDown(0, {100, 200});
            if (f > 3 && f < 20)
                in.scriptMouseMove({100.0f + static_cast<float>(f) * 4, 200.0f + static_cast<float>(f)});
            if (f == 10) in.scriptMouseMove({7, 7});  // two moves in one frame: the last one counts
            if (f == 20) in.scriptMouseUp(0, {180, 220});
            if (f == 25) {
                in.scriptMouseDown(1, {1, 1});
                in.scriptMouseUp(1, {1, 1});
            }
            // Press and release fall in the same frame, so a recording has to keep both events and
            // their order for the replay to show the tap.
            if (f == 30) {
                in.scriptMouseDown(0, {300, 400});
                in.scriptMouseUp(0, {300, 400});
            }
            engine.frame();
            states.push_back(state(engine));
        }
        return states;
    }

    // The ASSERT inside needs a void function, and when it fails it leaves only this helper, not
    // the calling test.
    void write(const std::string& text) {
        ASSERT_TRUE(platform::files::writeAtomically(dir / "rec.jsonl", std::string_view(text)));
    }

    testing_support::TempFolder folder{"inkfall-recording"};
    // Must be declared after folder, since members are initialized in declaration order and this
    // one reads folder.path().
    const fs::path dir = folder.path();
};

TEST_F(InputRecordingTest, ReplayOfASavedRecordingGivesTheSameFrames) {
    std::vector<FrameState> recorded;
    {
        // This engine lives only inside the block, so it is gone before the replaying one is built
        // and the file is all that passes between them.
        testing_support::BareEngine bare(screen(540, 960));
        platform::Engine& engine = bare.engine();
        // Recording has to start before the first scripted frame: frame numbers count from here,
        // which is why the first saved event is expected at frame 3.
        engine.input().startRecording();
        recorded = playScript(engine);
        ASSERT_NE(engine.input().recording(), nullptr);
        ASSERT_TRUE(engine.input().recording()->save(dir / "rec.jsonl"));
    }
    const auto loaded = InputRecording::load(dir / "rec.jsonl");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->screenWidth(), 540);
    EXPECT_EQ(loaded->screenHeight(), 960);
    EXPECT_EQ(loaded->events().front(), (PointerEvent{3, PointerEventType::Down, {100, 200}}));

    testing_support::BareEngine bare(screen(540, 960));
    platform::Engine& engine = bare.engine();
    // Set before the first frame() call, so that recorded frame 0 lines up with replayed frame 0.
    engine.input().replay(*loaded);
    std::vector<FrameState> replayed;
    for (std::size_t f = 0; f < recorded.size(); ++f) {
        engine.frame();
        replayed.push_back(state(engine));
    }
    // The secondary click is not part of a recording; the primary button and position are.
    for (std::size_t f = 0; f < recorded.size(); ++f) EXPECT_EQ(replayed[f], recorded[f]) << "frame " << f;
}

// Each axis scales by its own ratio: 1080 / 540 = 2 for x and 1440 / 960 = 1.5 for y, so {10, 20}
// becomes {20, 30}. The move to x = 540 becomes 1080, the full width, and is not pulled back onto
// the last pixel.
TEST_F(InputRecordingTest, ReplayOnAnotherScreenSizeScalesThePoints) {
    InputRecording recording(540, 960);
    recording.add({0, PointerEventType::Down, {270, 480}});
    recording.add({1, PointerEventType::Move, {540, 0}});
    recording.add({2, PointerEventType::Up, {10, 20}});
    ASSERT_TRUE(recording.save(dir / "rec.jsonl"));
    const auto loaded = InputRecording::load(dir / "rec.jsonl");
    ASSERT_TRUE(loaded);

    testing_support::BareEngine bare(screen(1080, 1440));
    platform::Engine& engine = bare.engine();
    engine.input().replay(*loaded);
    const std::vector<FrameState> expected = {
        {true, true, false, {540, 720}}, {false, true, false, {1080, 0}}, {false, false, true, {20, 30}}};
    for (std::size_t f = 0; f < expected.size(); ++f) {
        engine.frame();
        EXPECT_EQ(state(engine), expected[f]) << "frame " << f;
    }
}

// A move replaces the event before it only if that one is also a move in the same frame. The press
// at frame 4 therefore separates {2, 2} from {3, 3}, and the new frame keeps {4, 4} apart: five
// events go in and four remain.
TEST_F(InputRecordingTest, MovesWithinAFrameAreKeptAsTheLastOne) {
    InputRecording recording(10, 10);
    recording.add({4, PointerEventType::Move, {1, 1}});
    recording.add({4, PointerEventType::Move, {2, 2}});
    recording.add({4, PointerEventType::Down, {2, 2}});
    recording.add({4, PointerEventType::Move, {3, 3}});
    recording.add({5, PointerEventType::Move, {4, 4}});
    const std::vector<PointerEvent> expected = {{4, PointerEventType::Move, {2, 2}},
                                                {4, PointerEventType::Down, {2, 2}},
                                                {4, PointerEventType::Move, {3, 3}},
                                                {5, PointerEventType::Move, {4, 4}}};
    EXPECT_EQ(recording.events(), expected);
}

struct BadFile {
    const char* text;
    // Counted from 1, with blank lines included.
    int line;
    // Only a part of the message, matched anywhere in the reported line.
    const char* reason;
};

class BadRecording : public InputRecordingTest, public testing::WithParamInterface<BadFile> {};

TEST_P(BadRecording, IsRefusedNamingFileLineAndReason) {
    write(GetParam().text);
    // Created before load() so that it is in place when the error is reported.
    ErrorLines errors;
    EXPECT_FALSE(InputRecording::load(dir / "rec.jsonl"));
    ASSERT_EQ(errors.lines.size(), 1u);
    const std::string prefix =
        "INPUT: " + (dir / "rec.jsonl").string() + ":" + std::to_string(GetParam().line) + ": ";
    EXPECT_EQ(errors.lines[0].substr(0, prefix.size()), prefix) << errors.lines[0];
    EXPECT_NE(errors.lines[0].find(GetParam().reason), std::string::npos) << errors.lines[0];
}

constexpr const char* kScreen = "{\"screen\": [540, 960]}\n";

INSTANTIATE_TEST_SUITE_P(
    InputRecording, BadRecording,
    testing::Values(
        BadFile{"", 1, "missing the {\"screen\""},
        BadFile{"{\"frame\": 1, \"type\": \"down\", \"x\": 1, \"y\": 2}\n", 1, "first line"},
        BadFile{"{\"screen\": [540]}\n", 1, "two positive integers"},
        BadFile{"{\"screen\": [0, 960]}\n", 1, "two positive integers"},
        BadFile{"{\"screen\": [540, 960]}\n{\"frame\": 1, \"type\": \"down\", \"x\": 1, \"y\": 2\n", 2,
                "not valid JSON"},
        BadFile{"{\"screen\": [540, 960]}\n[1, 2]\n", 2, "not a JSON object"},
        BadFile{"{\"screen\": [540, 960]}\n{\"frame\": 1, \"type\": \"tap\", \"x\": 1, \"y\": 2}\n", 2,
                "down, move or up"},
        BadFile{"{\"screen\": [540, 960]}\n{\"frame\": 1, \"type\": \"up\", \"x\": 1}\n", 2, "missing \"y\""},
        BadFile{"{\"screen\": [540, 960]}\n{\"frame\": -1, \"type\": \"up\", \"x\": 1, \"y\": 2}\n", 2,
                "non-negative integer"},
        BadFile{"{\"screen\": [540, 960]}\n{\"frame\": 1.5, \"type\": \"up\", \"x\": 1, \"y\": 2}\n", 2,
                "non-negative integer"},
        BadFile{"{\"screen\": [540, 960]}\n{\"frame\": 1, \"type\": \"up\", \"x\": \"1\", \"y\": 2}\n", 2,
                "\"x\" is not a finite number"},
        BadFile{"{\"screen\": [540, 960]}\n{\"frame\": 1, \"type\": \"up\", \"x\": 1, \"y\": 2, \"b\": 1}\n",
                2, "unknown key \"b\""},
        BadFile{"{\"screen\": [540, 960]}\n{\"frame\": 1, \"type\": \"down\", \"x\": 1e45, \"y\": 2}\n", 2,
                "\"x\" is not a finite number"},
        BadFile{"{\"screen\": [540, 960]}\n{\"frame\": 1, \"type\": \"down\", \"x\": 1, \"y\": 1e19}\n", 2,
                "\"y\" is outside the screen by more than its height"},
        BadFile{"{\"screen\": [540, 960]}\n{\"frame\": 1, \"type\": \"move\", \"x\": -541, \"y\": 2}\n", 2,
                "\"x\" is outside the screen by more than its width"},
        BadFile{"{\"screen\": [540, 960]}\n{\"frame\": 1, \"type\": \"move\", \"x\": 1, \"y\": 1921}\n", 2,
                "\"y\" is outside the screen by more than its height"},
        BadFile{"{\"screen\": [540, 960]}\n\n{\"frame\": 9, \"type\": \"down\", \"x\": 1, \"y\": 2}\n"
                "{\"frame\": 8, \"type\": \"up\", \"x\": 1, \"y\": 2}\n",
                4, "goes backwards"}),
    [](const testing::TestParamInfo<BadFile>& info) {
        // Several rows share a reason, and GoogleTest needs unique names, so the index is added.
        return testing_support::caseName(info.param.reason) + "_" + std::to_string(info.index);
    });

TEST_F(InputRecordingTest, MissingFileIsReported) {
    ErrorLines errors;
    EXPECT_FALSE(InputRecording::load(dir / "none.jsonl"));
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("none.jsonl"), std::string::npos);
}

// The limits themselves are allowed: -540 is one full width left of the screen, and 1080 one full
// width beyond its right edge at 540. The same holds for y with -960 and 1920.
TEST_F(InputRecordingTest, PointsOffTheScreenByLessThanItsSizeAreKept) {
    write(std::string(kScreen) + "{\"frame\": 1, \"type\": \"down\", \"x\": -540, \"y\": 1920}\n" +
          "{\"frame\": 2, \"type\": \"up\", \"x\": 1080, \"y\": -960}\n");
    const auto loaded = InputRecording::load(dir / "rec.jsonl");
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->events().size(), 2u);
    EXPECT_EQ(loaded->events()[1], (PointerEvent{2, PointerEventType::Up, {1080, -960}}));
}

TEST_F(InputRecordingTest, BlankLinesAndCrLfAreAccepted) {
    write(std::string(kScreen) + "\r\n{\"frame\": 2, \"type\": \"move\", \"x\": 1.5, \"y\": 2}\r\n\n");
    const auto loaded = InputRecording::load(dir / "rec.jsonl");
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->events().size(), 1u);
    EXPECT_EQ(loaded->events()[0], (PointerEvent{2, PointerEventType::Move, {1.5f, 2}}));
}

}  // namespace
