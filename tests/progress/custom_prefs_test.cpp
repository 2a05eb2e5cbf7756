/*
 * Checks that the static CustomPrefs calls and the running engine's preference store are two views
 * of the same data. Values written through either side are read back through the other, absent
 * keys give the default, and deletions reach the store. The fixture starts an engine on its own
 * temporary folder for each test, because CustomPrefs is given no engine and must find the running
 * one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/runtime/StandardSubsystems.h"
#include "platform/store/PreferenceStore.h"
#include "progress/CustomPrefs.h"

namespace fs = std::filesystem;

namespace {

class CustomPrefsTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time in separate
        // folders.
        dir = fs::path(testing::TempDir()) / ("prefs-" + std::to_string(::getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        platform::installStandardSubsystems(
            engine.emplace(platform::EngineDef{dir / "assets", dir / "data"}));
    }
    void TearDown() override {
        // The engine goes first, so that it no longer uses the folder when that is removed.
        engine.reset();
        fs::remove_all(dir);
    }

    fs::path dir;
    std::optional<platform::Engine> engine;
};

TEST_F(CustomPrefsTest, ReadsAndWritesTheEngineStoreUnchanged) {
    CustomPrefs::SetInt("CurrentChapterIndex", 4);
    CustomPrefs::SetFloat("LevelUsedInk-3", 0.42f);
    CustomPrefs::SetString("LastRateDate", "20240229");
    // Each fallback differs from the value written, so a key that never reached the store fails
    // the check.
    EXPECT_EQ(engine->prefs().getInt("CurrentChapterIndex", -1), 4);
    EXPECT_EQ(engine->prefs().getFloat("LevelUsedInk-3", -1.0f), 0.42f);
    EXPECT_EQ(engine->prefs().getString("LastRateDate", "none"), "20240229");

    engine->prefs().setInt("LoadStartSceneMode", 2);
    EXPECT_EQ(CustomPrefs::GetInt("LoadStartSceneMode"), 2);
    EXPECT_EQ(CustomPrefs::GetFloat("LevelUsedInk-3", -1.0f), 0.42f);
    EXPECT_EQ(CustomPrefs::GetString("LastRateDate"), "20240229");
}

// Each getter is asked twice for the same absent key, without and with a fallback, so a value
// stored by accident could not satisfy both lines.
TEST_F(CustomPrefsTest, AbsentKeysGiveTheDefaults) {
    EXPECT_EQ(CustomPrefs::GetInt("missing"), 0);
    EXPECT_EQ(CustomPrefs::GetInt("missing", 1), 1);
    EXPECT_EQ(CustomPrefs::GetFloat("missing"), 0.0f);
    EXPECT_EQ(CustomPrefs::GetFloat("missing", -1.0f), -1.0f);
    EXPECT_EQ(CustomPrefs::GetString("missing"), "");
    EXPECT_EQ(CustomPrefs::GetString("missing", "x"), "x");
}

TEST_F(CustomPrefsTest, DeletesOneKeyOrAll) {
    CustomPrefs::SetInt("a", 1);
    CustomPrefs::SetInt("b", 2);
    CustomPrefs::DeleteKey("a");
    EXPECT_FALSE(engine->prefs().hasKey("a"));
    EXPECT_EQ(CustomPrefs::GetInt("b"), 2);
    CustomPrefs::DeleteAll();
    EXPECT_FALSE(engine->prefs().hasKey("b"));
}

}  // namespace
