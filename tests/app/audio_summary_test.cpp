// The run summary of the real binary tells the music and sound switches as the stored settings left them.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/store/PreferenceStore.h"
#include "support/TempFolder.h"

namespace {

struct SwitchCase {
    const char* name;
    int music;  // stored value, or -1 for none
    int sound;
    const char* musicShown;
    const char* soundShown;
};

class SummarySwitches : public testing::TestWithParam<SwitchCase> {};

TEST_P(SummarySwitches, ShowTheStoredSettings) {
    const SwitchCase& c = GetParam();
    const testing_support::TempFolder data("inkfall-summary");
    {
        platform::PreferenceStore store(data / "prefs.json");
        if (c.music >= 0) store.setInt("GameMusic", c.music);
        if (c.sound >= 0) store.setInt("GameSound", c.sound);
    }
    // Our own binary and a folder we made: nothing from outside reaches the command.
    const std::string command = std::string(INKFALL_BINARY) +
                                " --headless --level 1 --frames 2 --summary --data-dir '" +
                                data.path().string() + "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    ASSERT_EQ(::pclose(pipe), 0) << out;
    // The summary is the last line; the services' log lines may come before it.
    const std::size_t end = out.find_last_not_of('\n');
    const std::size_t start = end == std::string::npos ? std::string::npos : out.rfind('\n', end);
    const auto summary =
        nlohmann::json::parse(out.substr(start == std::string::npos ? 0 : start + 1), nullptr, false);
    ASSERT_FALSE(summary.is_discarded()) << out;
    EXPECT_EQ(summary["music"], c.musicShown);
    EXPECT_EQ(summary["sound"], c.soundShown);
}

INSTANTIATE_TEST_SUITE_P(Program, SummarySwitches,
                         testing::Values(SwitchCase{"FirstRun", -1, -1, "on", "on"},
                                         SwitchCase{"MusicOff", 0, 1, "off", "on"},
                                         SwitchCase{"SoundOff", 1, 0, "on", "off"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
