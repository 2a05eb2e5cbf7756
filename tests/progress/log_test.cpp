/*
 * Logs through the static Log calls while a listener on the platform's log channel records what
 * arrives, then compares the recorded entries with the expected ones. Levels and tags travel
 * beside the text, so a listener can filter without parsing the line.
 */
#include "progress/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/LogChannel.h"

namespace {

TEST(Log, WritesInformationAndErrorLinesUnchanged) {
    std::vector<std::pair<platform::log::Level, std::string>> heard;
    const int id = platform::log::addListener(
        [&](const platform::log::Entry& entry) { heard.emplace_back(entry.level, entry.line); });
    Log::i("level 7 loaded");
    Log::e("LEVEL: Level_7.json: broken");
    // The listener captures `heard` by reference, so it goes before the first ASSERT, which may
    // leave the test early and would otherwise leave a registered listener pointing at a dead
    // vector.
    platform::log::removeListener(id);

    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].first, platform::log::Level::Info);
    EXPECT_EQ(heard[0].second, "level 7 loaded");
    EXPECT_EQ(heard[1].first, platform::log::Level::Error);
    EXPECT_EQ(heard[1].second, "LEVEL: Level_7.json: broken");
}

// A tagged line prints as "TAG: text" and carries its tag, so a listener can pick one part's lines.
TEST(Log, TaggedLinesCarryTheirTagAndPrintItFirst) {
    std::vector<std::pair<std::string, std::string>> heard;
    const int id = platform::log::addListener(
        [&](const platform::log::Entry& entry) { heard.emplace_back(entry.tag, entry.line); });
    Log::e("LEVEL", "Level_7.json: obstacles[2].points: fewer than 3 points");
    Log::i("GAME", "ready");
    // Without a tag the entry's tag is empty and the line gets no leading ": ".
    Log::i("untagged");
    platform::log::removeListener(id);

    const std::vector<std::pair<std::string, std::string>> expected{
        {"LEVEL", "LEVEL: Level_7.json: obstacles[2].points: fewer than 3 points"},
        {"GAME", "GAME: ready"},
        {"", "untagged"},
    };
    EXPECT_EQ(heard, expected);
}

}  // namespace
