/*
 * Checks how a resource name is turned into a file below a root folder and read. A lookup tries
 * the given extensions in order and takes the first file that exists. A miss is an empty result
 * without a log line, while a name that could lead out of the root is refused with one. The
 * fixture lays out a small tree and puts one file just outside the root for the refused names to
 * aim at.
 */
#include "platform/app/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/LogChannel.h"
#include "platform/store/Files.h"
#include "support/ErrorLines.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using platform::Resources;

namespace {

using testing_support::ErrorLines;

class ResourcesTest : public testing::Test {
protected:
    void SetUp() override {
        root = dir / "assets";
        put("levels/Level_3.json", R"({"schemaVersion":1})");
        // The length is given so that the zero byte stays in the content; the byte test relies on
        // it.
        put("Audio/win.ogg", std::string("OggS\0\1", 6));
        put("Audio/win.wav", "RIFF");
        put("RatingCanvas", "plain");
        // Written under the root with the common helper, then moved one level up, to where
        // "../outside" with .txt would lead.
        put("outside.txt", "secret");
        fs::rename(root / "outside.txt", dir / "outside.txt");
        // A folder whose name matches "folder" with .json, to show that existing is not enough.
        fs::create_directories(root / "folder.json");
    }

    void put(const std::string& name, const std::string& content) {
        fs::create_directories((root / name).parent_path());
        ASSERT_TRUE(platform::files::writeAtomically(root / name, std::string_view(content)));
    }

    testing_support::TempFolder folder{"inkfall-resources"};
    const fs::path dir = folder.path();
    fs::path root;
};

TEST_F(ResourcesTest, FindsTheFirstExistingExtension) {
    Resources resources(root);
    EXPECT_EQ(resources.root(), root);
    EXPECT_EQ(resources.find("levels/Level_3", {".json"}), root / "levels/Level_3.json");
    // Both win files exist, so the order of the list decides. The next call skips the missing .mp3
    // and goes on to .ogg.
    EXPECT_EQ(resources.find("Audio/win", {".wav", ".ogg"}), root / "Audio/win.wav");
    EXPECT_EQ(resources.find("Audio/win", {".mp3", ".ogg"}), root / "Audio/win.ogg");
    // With an empty extension the name is already the whole file name.
    EXPECT_EQ(resources.find("RatingCanvas", {""}), root / "RatingCanvas");
}

TEST_F(ResourcesTest, ReadsTextAndBytes) {
    Resources resources(root);
    EXPECT_EQ(resources.readText("levels/Level_3", {".json"}), R"({"schemaVersion":1})");
    auto bytes = resources.readBytes("Audio/win", {".ogg"});
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{'O', 'g', 'g', 'S', 0, 1}));
}

TEST_F(ResourcesTest, MissingResourcesAreEmptyWithoutALine) {
    Resources resources(root);
    ErrorLines errors;
    EXPECT_FALSE(resources.find("levels/Level_99", {".json"}));
    EXPECT_FALSE(resources.readText("levels/Level_99", {".json"}));
    EXPECT_FALSE(resources.readBytes("Audio/lose", {".wav", ".ogg"}));
    EXPECT_FALSE(resources.find("folder", {".json"})) << "a folder is not a resource";
    EXPECT_FALSE(Resources(dir / "no-such-root").find("RatingCanvas", {""}));
    EXPECT_TRUE(errors.lines.empty());
}

TEST_F(ResourcesTest, RefusesNamesThatCouldLeaveTheRoot) {
    Resources resources(root);
    // Several of these would hit a real file if they were followed. The last is 14 + 1 + 14 = 29
    // characters long; cut at its NUL it would read as the existing levels/Level_3.
    const std::vector<std::string> names = {"",
                                            "/etc/passwd",
                                            (dir / "outside").string(),
                                            "../outside",
                                            "levels/../../outside",
                                            "..",
                                            "levels/..",
                                            "..\\outside",
                                            "levels\\Level_3",
                                            std::string("levels/Level_3\0/../../outside", 29)};
    for (const std::string& name : names) {
        ErrorLines errors;
        EXPECT_FALSE(resources.find(name, {".txt", ".json", ""})) << name;
        EXPECT_FALSE(resources.readText(name, {".txt", ".json", ""})) << name;
        // One line for each of the two calls: three extensions are offered, but the name is
        // refused once.
        EXPECT_EQ(errors.lines.size(), 2u) << name;
        for (const std::string& line : errors.lines)
            EXPECT_EQ(line.rfind("RES: refused resource", 0), 0u) << line;
    }
}

TEST_F(ResourcesTest, DefaultRootPrefersTheEnvironment) {
    const char* old = std::getenv("INKFALL_ASSETS");
    // Copied because the pointer may not survive the setenv below; after that, old is used just as
    // a flag.
    std::string saved = old ? old : "";
    ::setenv("INKFALL_ASSETS", root.c_str(), 1);
    EXPECT_EQ(Resources::defaultRoot("inkfall"), root);
    ::unsetenv("INKFALL_ASSETS");
    // Which folder is chosen without the variable depends on the machine, so the test asks only
    // that there is one.
    EXPECT_FALSE(Resources::defaultRoot("inkfall").empty());
    // Needs no else: if the variable was unset before, the unsetenv above has already restored
    // that.
    if (old) ::setenv("INKFALL_ASSETS", saved.c_str(), 1);
}

}  // namespace
