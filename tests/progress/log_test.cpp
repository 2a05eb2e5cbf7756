/*
 * Checks that Log passes its text unchanged to the console, at the information or error level that
 * belongs to the call.
 */
#include "progress/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Console.h"

namespace {

TEST(Log, WritesInformationAndErrorLinesUnchanged) {
    std::vector<std::pair<platform::console::Level, std::string>> heard;
    const int id = platform::console::addListener(
        [&](platform::console::Level level, std::string_view line) { heard.emplace_back(level, line); });
    Log::i("level 7 loaded");
    Log::e("LEVEL: Level_7.json: broken");
    // Removed before the checks, because a failed ASSERT leaves the test at once and the listener
    // refers to the local vector.
    platform::console::removeListener(id);

    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].first, platform::console::Level::Info);
    EXPECT_EQ(heard[0].second, "level 7 loaded");
    EXPECT_EQ(heard[1].first, platform::console::Level::Error);
    EXPECT_EQ(heard[1].second, "LEVEL: Level_7.json: broken");
}

}  // namespace
