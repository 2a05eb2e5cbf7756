/*
 * Checks two lookups of GameConfig: the star count a chapter requires, and the store link built
 * from a settings file and the application identifier. The link tests choose an assets folder,
 * start an engine on it and then ask for the link. Unusable settings must show up as an error line
 * in the log, so those lines are collected during the call.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/LogChannel.h"
#include "platform/runtime/StandardSubsystems.h"
#include "platform/store/Files.h"
#include "progress/GameConfig.h"

namespace fs = std::filesystem;

namespace {

TEST(ChapterStarRequirement, FollowsTheTableAndIsZeroOutsideTwoToTen) {
    struct Case {
        int chapter;
        int stars;
    };
    // Requirements rise by 20 up to chapter 6 and by 30 from chapter 7 on; chapters 1 and 11 are
    // the edges where the answer falls to zero.
    for (const Case& c :
         {Case{-1, 0}, Case{0, 0}, Case{1, 0}, Case{2, 18}, Case{3, 38}, Case{4, 58}, Case{5, 78},
          Case{6, 98}, Case{7, 128}, Case{8, 158}, Case{9, 188}, Case{10, 218}, Case{11, 0}, Case{1000, 0}})
        EXPECT_EQ(GameConfig::chapterStarRequirement(c.chapter), c.stars) << "chapter " << c.chapter;
}

class AppStoreUrlTest : public testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep tests that run at the same time out of each other's
        // folders.
        dir = fs::path(testing::TempDir()) / ("config-" + std::to_string(::getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "assets" / "config");
    }
    void TearDown() override {
        engine.reset();
        fs::remove_all(dir);
    }
    void start(const fs::path& assets) {
        // emplace destroys a previous engine before building the new one. The data folder stays
        // under `dir` even when the packaged assets are used.
        platform::installStandardSubsystems(engine.emplace(platform::EngineDef{assets, dir / "data"}));
    }
    void writeSettings(std::string_view text) {
        ASSERT_TRUE(platform::files::writeAtomically(dir / "assets" / "config" / "settings.json", text));
    }
    // Error lines heard while running `fn`.
    template <class Fn>
    std::vector<std::string> errorsOf(Fn&& fn) {
        std::vector<std::string> lines;
        // The listener writes into the local `lines`, so it has to be removed before this function
        // returns.
        const int id = platform::log::addListener([&](const platform::log::Entry& entry) {
            if (entry.level == platform::log::Level::Error) lines.emplace_back(entry.line);
        });
        fn();
        platform::log::removeListener(id);
        return lines;
    }

    fs::path dir;
    std::optional<platform::Engine> engine;
};

TEST_F(AppStoreUrlTest, IsTheConfiguredPrefixFollowedByTheAppIdentifier) {
    writeSettings(R"({"appStoreUrlPrefix": "https://store.example/app?id="})");
    start(dir / "assets");
    EXPECT_EQ(GameConfig::GAME_APPSTORE_URL(*engine), "https://store.example/app?id=" + engine->app().identifier());
}

TEST_F(AppStoreUrlTest, PackagedSettingsGiveAWebLink) {
    start(platform::Resources::defaultRoot(nullptr));
    const std::string url = GameConfig::GAME_APPSTORE_URL(*engine);
    // Searching backwards from position 0 can match only at the start, so 0 means the link begins
    // with this prefix.
    EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    EXPECT_TRUE(url.ends_with(engine->app().identifier())) << url;
}

TEST_F(AppStoreUrlTest, UnusableSettingsGiveNoLinkAndAnErrorLine) {
    for (const char* settings : {"", "{not json", R"({"other": 1})", R"({"appStoreUrlPrefix": 7})",
                                 R"({"appStoreUrlPrefix": "javascript:alert(1)//"})",
                                 R"({"appStoreUrlPrefix": "file:///etc/passwd#"})"}) {
        // A zero-length entry writes no file. Files from earlier passes stay in the folder, so
        // such an entry tests a missing file only while it comes before the others.
        if (settings[0] != '\0') writeSettings(settings);
        start(dir / "assets");
        // A starting value that no case expects shows that the call really assigned its result.
        std::string url = "unset";
        const auto errors = errorsOf([&] { url = GameConfig::GAME_APPSTORE_URL(*engine); });
        EXPECT_EQ(url, "") << settings;
        ASSERT_EQ(errors.size(), 1u) << settings;
        EXPECT_NE(errors[0].find("settings.json"), std::string::npos) << errors[0];
        engine.reset();
    }
}

}  // namespace
