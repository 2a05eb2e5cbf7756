/*
 * Checks file helpers against a real temporary folder: atomic replacement, whole-file reads and
 * folder creation. Writes are judged by the returned flag, by what is read back and by the listing
 * of the folder, which would reveal a temporary file left behind. Failures are provoked with real
 * obstacles, such as a folder or a plain file standing in the way.
 */
#include "platform/store/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TempFolder.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

class FilesTest : public testing::Test {
protected:
    // Directory order is unspecified, so the result is only suited to comparison when at most one
    // entry is expected.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        return names;
    }

    testing_support::TempFolder folder{"inkfall-files"};
    // Members are initialised in order of declaration, so the folder has to come before the path
    // taken from it.
    const fs::path dir = folder.path();
};

TEST_F(FilesTest, WriteAtomicallyReplacesContentAndLeavesNoTemporaryFile) {
    fs::path file = dir / "data.bin";
    // The first text is longer than the six bytes that replace it, so a file overwritten without
    // being cut would keep a tail. The new bytes include zeros and a line feed, which must pass
    // through unchanged.
    ASSERT_TRUE(files::writeAtomically(file, std::string_view("first version, longer than the second")));
    const std::vector<std::uint8_t> bytes = {0, 1, 2, 255, 0, 10};
    ASSERT_TRUE(files::writeAtomically(file, std::span<const std::uint8_t>(bytes)));

    EXPECT_EQ(files::readAll(file), bytes);
    EXPECT_EQ(entries(), std::vector<std::string>{"data.bin"});
}

TEST_F(FilesTest, FailedWriteKeepsTargetAndLeavesNoTemporaryFile) {
    fs::path target = dir / "occupied";
    fs::create_directories(target / "child");  // a non-empty folder cannot be renamed over

    EXPECT_FALSE(files::writeAtomically(target, std::string_view("text")));
    EXPECT_TRUE(files::isDirectory(target));
    // Listing the folder shows that the temporary file was cleaned up on the failure path too.
    EXPECT_EQ(entries(), std::vector<std::string>{"occupied"});
}

TEST_F(FilesTest, WriteIntoMissingFolderFails) {
    EXPECT_FALSE(files::writeAtomically(dir / "missing" / "file.txt", std::string_view("text")));
    EXPECT_FALSE(files::exists(dir / "missing"));
}

TEST_F(FilesTest, ReadsReportMissingFilesAndFolders) {
    EXPECT_FALSE(files::readAll(dir / "nothing").has_value());
    EXPECT_FALSE(files::readText(dir / "nothing").has_value());
    EXPECT_FALSE(files::readText(dir).has_value());

    ASSERT_TRUE(files::writeAtomically(dir / "empty", std::string_view()));
    // An empty file yields an empty text, which is a different answer from the missing value given
    // for a file that is not there.
    EXPECT_EQ(files::readText(dir / "empty"), std::string());
}

TEST_F(FilesTest, CreateDirectoriesMakesNestedFoldersAndAcceptsExistingOnes) {
    fs::path nested = dir / "a" / "b" / "c";
    EXPECT_TRUE(files::createDirectories(nested));
    // An existing folder counts as success, so callers need not check first. A plain file at the
    // path, or further up it, does not.
    EXPECT_TRUE(files::createDirectories(nested));
    EXPECT_TRUE(files::isDirectory(nested));

    ASSERT_TRUE(files::writeAtomically(dir / "plain", std::string_view("x")));
    EXPECT_FALSE(files::createDirectories(dir / "plain"));
    EXPECT_FALSE(files::createDirectories(dir / "plain" / "below"));
    EXPECT_TRUE(files::exists(dir / "plain"));
    EXPECT_FALSE(files::isDirectory(dir / "plain"));
}

}  // namespace
