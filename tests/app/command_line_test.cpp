// The command line: what each argument asks for, and the arguments refused with a reason.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

// One argument list the parser must take. The check is a function rather than an expected
// CommandLine, so a row tests just the fields its arguments bear on.
struct Accepted {
    // Becomes the last part of the test's name, so gtest needs it unique within the table and made
    // of letters, digits or underscores.
    const char* name;
    std::vector<std::string> args;
    std::function<bool(const CommandLine&)> holds;
};

class CommandLineAccepts : public testing::TestWithParam<Accepted> {};

TEST_P(CommandLineAccepts, WhatTheArgumentsAskFor) {
    std::string error;
    // The list starts at the first real argument, with no program name in front: the row Nothing
    // passes an empty one. The assertion has to stop the test on a refusal, because the next step
    // dereferences the result.
    const auto cl = parseCommandLine(GetParam().args, error);
    ASSERT_TRUE(cl) << error;
    // One bool stands for the whole row, so a failure names the case but not the field that was
    // off.
    EXPECT_TRUE(GetParam().holds(*cl));
}

// An option whose value may be left out must not swallow the option after it: "--level-pictures
// --headless" keeps firstPicture at 0 and still sets headless, while "21-100" splits into 21 and
// 100, and a lone "37" fills both ends. The value of --edit is sorted by its form: none leaves
// editLevel 0 and editFile empty, "12" goes to editLevel, "castle.inkfall" to editFile.
INSTANTIATE_TEST_SUITE_P(
    Args, CommandLineAccepts,
    testing::Values(
        Accepted{"Nothing", {}, [](const CommandLine& c) { return !c.headless && !c.help && !c.fullscreen; }},
        Accepted{"Help", {"--help"}, [](const CommandLine& c) { return c.help; }},
        Accepted{"ShortHelp", {"-h"}, [](const CommandLine& c) { return c.help; }},
        Accepted{"Version", {"--version"}, [](const CommandLine& c) { return c.version && !c.help; }},
        Accepted{"Fullscreen",
                 {"--fullscreen", "--size", "1280x720"},
                 [](const CommandLine& c) { return c.fullscreen && c.width == 1280 && c.height == 720; }},
        Accepted{
            "HeadlessRun",
            {"--headless", "--level", "7", "--frames", "90", "--summary"},
            [](const CommandLine& c) { return c.headless && c.level == 7 && c.frames == 90 && c.summary; }},
        Accepted{"LevelPicturesOfTheRunsOwnRange",
                 {"--level-pictures", "--headless"},
                 [](const CommandLine& c) { return c.levelPictures && c.headless && c.firstPicture == 0; }},
        Accepted{"LevelPicturesOfARange",
                 {"--level-pictures", "21-100"},
                 [](const CommandLine& c) { return c.firstPicture == 21 && c.lastPicture == 100; }},
        Accepted{
            "LevelPicturesOfOneLevel",
            {"--headless", "--level-pictures", "37", "--summary"},
            [](const CommandLine& c) { return c.firstPicture == 37 && c.lastPicture == 37 && c.summary; }},
        Accepted{"OpenAndWatch",
                 {"--open", "castle.inkfall", "--watch", "--headless"},
                 [](const CommandLine& c) { return c.open == "castle.inkfall" && c.watch && c.level == 0; }},
        Accepted{"EditBlank",
                 {"--edit", "--headless"},
                 [](const CommandLine& c) { return c.edit && c.editLevel == 0 && c.editFile.empty() && c.headless; }},
        Accepted{"EditPackaged", {"--edit", "12"}, [](const CommandLine& c) { return c.edit && c.editLevel == 12; }},
        Accepted{"EditFile",
                 {"--edit", "castle.inkfall", "--summary"},
                 [](const CommandLine& c) { return c.edit && c.editFile == "castle.inkfall" && c.summary; }}),
    [](const testing::TestParamInfo<Accepted>& info) { return std::string(info.param.name); });

struct Refused {
    const char* name;
    std::vector<std::string> args;
    // The whole message, compared character for character, so rewording it in the parser means
    // changing it here too.
    const char* error;
};

class CommandLineRefuses : public testing::TestWithParam<Refused> {};

TEST_P(CommandLineRefuses, WithAReason) {
    std::string error;
    // The reason starts out empty, so a refusal that gives none fails the comparison below.
    EXPECT_FALSE(parseCommandLine(GetParam().args, error));
    EXPECT_EQ(error, GetParam().error);
}

// The level numbers sit just past the limits: 0 and 101 around the range 1 to 100, and 95-101 with
// only its end outside. 30-20 has both ends inside and is refused for their order alone.
INSTANTIATE_TEST_SUITE_P(
    Args, CommandLineRefuses,
    testing::Values(
        Refused{"UnknownOption", {"--bogus"}, "unknown argument: --bogus"},
        Refused{
            "OpenWithLevel", {"--open", "a.json", "--level", "3"}, "--open plays its own level, not --level"},
        Refused{"WatchWithoutOpen", {"--watch"}, "--watch replays the solution of an --open share file"},
        Refused{"WatchWithInput",
                {"--open", "a.inkfall", "--watch", "--input", "r.jsonl"},
                "--watch replays the share file's solution, not --input"},
        Refused{"UnknownShortOption", {"-x"}, "unknown argument: -x"},
        Refused{"EditBeyondTheGame", {"--edit", "101"}, "--edit takes a level number from 1 to 100 or a file"},
        Refused{"EditWithLevel",
                {"--edit", "--level", "3"},
                "--edit opens the editor, not --level, --open or --level-pictures"},
        Refused{"MissingValue", {"--level"}, "--level needs a value"},
        Refused{"LevelZero", {"--level", "0"}, "--level takes a level number from 1 to 100"},
        Refused{"SizeWithoutHeight", {"--size", "1280"}, "--size takes WxH, for example 1080x1920"},
        Refused{"NegativeFrames", {"--frames", "-3"}, "--frames takes a positive number"},
        Refused{"PicturesRangeBackwards",
                {"--level-pictures", "30-20"},
                "--level-pictures takes levels N or FIRST-LAST from 1 to 100"},
        Refused{"PicturesBeyondTheGame",
                {"--level-pictures", "95-101"},
                "--level-pictures takes levels N or FIRST-LAST from 1 to 100"},
        Refused{"PicturesOfAnotherAssetsFolder",
                {"--level-pictures", "--assets", "/tmp/copy"},
                "--level-pictures plays the checkout's assets, not --assets"},
        Refused{"PicturesWithAChosenLevel",
                {"--level", "3", "--level-pictures"},
                "--level-pictures chooses its levels, not --level"}),
    [](const testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

TEST(CommandLineVersion, NamesTheProgramAndAVersion) {
    const std::string line = versionLine();
    // rfind from position 0 can match only at the very start, so 0 means the line begins with the
    // name and a space; otherwise it gives npos.
    ASSERT_EQ(line.rfind("inkfall ", 0), 0u) << line;
    EXPECT_NE(line.find('.'), std::string::npos) << "a dotted version: " << line;
}

}  // namespace
