/*
 * Checks that a PreferenceStore keeps its values in a JSON file through restarts, damage, failed
 * writes, other writers and sudden death. The usual course is to change one store, open a second
 * one on the same path and ask it for the values, so that the file and not memory gives the
 * answer. Damaged files are written by hand first; then the directory and the logged lines,
 * gathered by an ErrorLines object made before the store is opened, tell what the store did with
 * them. The last test forks children that write without pause and kills them at random moments.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/LogChannel.h"
#include "platform/store/Files.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/WriteQueue.h"
#include "support/ErrorLines.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using platform::PreferenceStore;

namespace {

using testing_support::ErrorLines;

// Every file but the lock file that saves take turns on (it stays, empty).
std::vector<fs::path> filesIn(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() != ".lock") out.push_back(entry.path());
    return out;
}

// "prefs.json.corrupt-yyyyMMdd-HHmmss"
bool isBackupName(const std::string& name) {
    const std::string prefix = "prefs.json.corrupt-";
    const std::string shape = "dddddddd-dddddd";
    if (name.size() != prefix.size() + shape.size() || name.rfind(prefix, 0) != 0) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        char c = name[prefix.size() + i];
        // A d in the shape stands for one digit and the dash must match itself, as in
        // 20260101-000000. The cast matters because isdigit is undefined for a negative char.
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(c)) : c != shape[i]) return false;
    }
    return true;
}

class PreferenceStoreTest : public testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so folder must stay ahead of the
    // two paths taken from it.
    testing_support::TempFolder folder{"inkfall-prefs"};
    const fs::path dir = folder.path();
    const fs::path file = dir / "prefs.json";
};

TEST_F(PreferenceStoreTest, ValuesOfAllTypesSurviveReopening) {
    {
        PreferenceStore store(file);
        store.setInt("LevelInGame", 42);
        store.setInt("Negative", std::numeric_limits<int>::min());
        store.setFloat("LevelUsedInk-3", 0.33f);
        store.setString("LastRateDate", "20240131");
        store.setString("Unicode", "tinta \xe2\x9c\x92");
        store.setString("Empty", "");
    }
    ErrorLines errors;
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.getInt("LevelInGame"), 42);
    EXPECT_EQ(reopened.getInt("Negative"), std::numeric_limits<int>::min());
    EXPECT_EQ(reopened.getFloat("LevelUsedInk-3"), 0.33f);
    EXPECT_EQ(reopened.getString("LastRateDate"), "20240131");
    EXPECT_EQ(reopened.getString("Unicode"), "tinta \xe2\x9c\x92");
    // getString would give an empty text for a missing key too; only hasKey shows that it was
    // stored.
    EXPECT_TRUE(reopened.hasKey("Empty"));
    EXPECT_TRUE(errors.lines.empty());
}

TEST_F(PreferenceStoreTest, FloatsRoundTripBitExactly) {
    // Infinity and NaN have no number in JSON, and -0.0 and the smallest denormal are easily lost
    // in text, so these values try the conversion at its limits.
    const std::vector<float> values = {0.25f,
                                       0.33f,
                                       -1.0f,
                                       0.0f,
                                       -0.0f,
                                       0.1f,
                                       1.0f / 3.0f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::quiet_NaN()};
    {
        PreferenceStore store(file);
        for (std::size_t i = 0; i < values.size(); ++i) store.setFloat("f" + std::to_string(i), values[i]);
    }
    ErrorLines errors;
    PreferenceStore reopened(file);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The fallback is none of the stored values, so a lost key cannot pass for a stored 0.
        float read = reopened.getFloat("f" + std::to_string(i), 12345.0f);
        if (std::isnan(values[i])) {
            EXPECT_TRUE(std::isnan(read)) << i;
        } else {
            // Compared as bits because 0.0f == -0.0f is true. NaN is left out of this, as any NaN
            // will do.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(values[i])) << i;
        }
    }
    EXPECT_TRUE(errors.lines.empty());
}

TEST_F(PreferenceStoreTest, MissingKeysAndOtherTypesGiveTheFallback) {
    PreferenceStore store(file);
    EXPECT_EQ(store.getInt("absent"), 0);
    EXPECT_EQ(store.getInt("absent", 1), 1);
    EXPECT_EQ(store.getFloat("absent"), 0.0f);
    EXPECT_EQ(store.getFloat("absent", -1.0f), -1.0f);
    EXPECT_EQ(store.getString("absent"), "");
    EXPECT_EQ(store.getString("absent", "none"), "none");
    EXPECT_FALSE(store.hasKey("absent"));

    store.setInt("key", 5);
    // 5 could be given as 5.0, but a value is read only as the type it was stored under.
    EXPECT_EQ(store.getFloat("key", -1.0f), -1.0f);
    EXPECT_EQ(store.getString("key", "d"), "d");

    store.setString("key", "text");  // replaces the int
    EXPECT_EQ(store.getInt("key", 7), 7);
    EXPECT_EQ(store.getString("key"), "text");

    // The first store is still open, so the file must have been written by the set calls
    // themselves.
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.getInt("key", 7), 7);
    EXPECT_EQ(reopened.getString("key"), "text");
}

TEST_F(PreferenceStoreTest, DeletionsArePersisted) {
    {
        PreferenceStore store(file);
        store.setInt("a", 1);
        store.setFloat("b", 2.0f);
        store.setString("c", "3");
        store.deleteKey("a");
        store.deleteKey("never there");
    }
    {
        PreferenceStore store(file);
        EXPECT_FALSE(store.hasKey("a"));
        EXPECT_TRUE(store.hasKey("b"));
        store.deleteAll();
        EXPECT_FALSE(store.hasKey("b"));
    }
    PreferenceStore store(file);
    EXPECT_FALSE(store.hasKey("b"));
    EXPECT_FALSE(store.hasKey("c"));
}

TEST_F(PreferenceStoreTest, MissingFileIsAnEmptyStoreWithoutAnyLine) {
    ErrorLines errors;
    PreferenceStore store(file);
    EXPECT_FALSE(store.hasKey("LevelInGame"));
    EXPECT_TRUE(errors.lines.empty());
    EXPECT_FALSE(fs::exists(file));  // reading alone writes nothing
}

TEST_F(PreferenceStoreTest, ReadsTheDocumentedFileFormat) {
    // Written by hand, this pins the format itself: a store that changed its reader and writer
    // together would still pass the round trips, but not this. The -1 among the floats has no
    // decimal point and must still be read as a float.
    ASSERT_TRUE(platform::files::writeAtomically(
        file, std::string_view(R"({"version":1,"ints":{"LevelInGame":3},"floats":{"LevelUsedInk-1":0.5,)"
                               R"("LevelUsedInk-2":-1},"strings":{"LastRateDate":"20240101"}})")));
    ErrorLines errors;
    PreferenceStore store(file);
    EXPECT_EQ(store.getInt("LevelInGame"), 3);
    EXPECT_EQ(store.getFloat("LevelUsedInk-1"), 0.5f);
    EXPECT_EQ(store.getFloat("LevelUsedInk-2"), -1.0f);
    EXPECT_EQ(store.getString("LastRateDate"), "20240101");
    EXPECT_TRUE(errors.lines.empty());
}

TEST_F(PreferenceStoreTest, TextThatIsNotUtf8IsStoredWithoutFailing) {
    ErrorLines errors;
    {
        PreferenceStore store(file);
        // 0xff occurs nowhere in UTF-8, and it is replaced by U+FFFD, the bytes EF BF BD. The
        // literal is split because the b would otherwise be taken as one more digit of the hex
        // escape.
        store.setString("bad", std::string("a\xff"
                                           "b"));
        store.setInt("after", 1);
        EXPECT_EQ(store.getString("bad"),
                  "a\xef\xbf\xbd"
                  "b");
    }
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.getString("bad"),
              "a\xef\xbf\xbd"
              "b");
    EXPECT_EQ(reopened.getInt("after"), 1);
    EXPECT_TRUE(errors.lines.empty());
}

TEST_F(PreferenceStoreTest, WriteFailureKeepsValuesInMemoryAndRecovers) {
    fs::path blocker = dir / "blocker";
    ASSERT_TRUE(
        platform::files::writeAtomically(blocker, std::string_view("a file where a folder should be")));
    // A path that goes through a plain file cannot be created, which makes the write fail even for
    // a user who may write anywhere.
    fs::path blocked = blocker / "prefs.json";
    PreferenceStore store(blocked);
    {
        ErrorLines errors;
        store.setInt("a", 1);
        EXPECT_EQ(errors.lines, std::vector<std::string>{"PREFS: " + blocked.string() +
                                                         ": write failed (Not a directory)"});
        EXPECT_EQ(store.getInt("a"), 1);
    }
    // With the blocker gone, the next save has to make the missing folder itself.
    fs::remove(blocker);
    store.setInt("a", 1);  // same value, but the file is behind memory, so it must still be written
    PreferenceStore reopened(blocked);
    EXPECT_EQ(reopened.getInt("a"), 1);
}

// Saved on a write queue: each change reaches the file in order once the queue settles; failed saves are
// counted as they fail and their changes go with the next save; a store's end waits for its writes.
TEST_F(PreferenceStoreTest, QueuedSavesFailAndRecoverAsDirectOnesDo) {
    // Declared ahead of the stores that point to it, so it is destroyed after them.
    platform::WriteQueue writes;
    fs::path blocker = dir / "blocker";
    ASSERT_TRUE(
        platform::files::writeAtomically(blocker, std::string_view("a file where a folder should be")));
    fs::path blocked = blocker / "prefs.json";
    PreferenceStore store(blocked, &writes);
    {
        ErrorLines errors;
        store.setInt("a", 1);
        store.setInt("b", 2);
        // Saves run behind the calls, so the counts are settled only after this. It is inside the
        // block because errors must still be listening when the writes fail.
        writes.settleAll();
        EXPECT_EQ(store.failedSaves(), 2);
        EXPECT_EQ(errors.lines.size(), 2u);
    }
    EXPECT_EQ(store.getInt("a"), 1);
    fs::remove(blocker);
    store.setInt("a", 1);  // same value, but the file is behind memory, so it must still be written
    writes.settleAll();
    PreferenceStore reopened(blocked);
    EXPECT_EQ(reopened.getInt("a"), 1);
    // b was not set again; it arrives because the failed change was kept for the next save.
    EXPECT_EQ(reopened.getInt("b"), 2);
    EXPECT_EQ(store.failedSaves(), 2);

    {
        // No settleAll here: the end of the block has to wait for the three queued changes, and to
        // keep their order, or the deleted level would come back.
        PreferenceStore ending(file, &writes);
        ending.setInt("LevelInGame", 7);
        ending.deleteKey("LevelInGame");
        ending.setInt("GameMusic", 1);
    }
    PreferenceStore after(file);
    EXPECT_FALSE(after.hasKey("LevelInGame"));
    EXPECT_EQ(after.getInt("GameMusic"), 1);
}

TEST_F(PreferenceStoreTest, AChangeThatWouldOutgrowTheFileIsRefusedAndLaterChangesAreSaved) {
    PreferenceStore store(file);
    store.setString("LastRateDate", "20240131");
    ErrorLines errors;
    // The text alone is as long as the whole file may be, so with the JSON around it the file
    // would be too large.
    store.setString("LastRateDate", std::string(PreferenceStore::kMaxFileBytes, 'x'));
    EXPECT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines.at(0).find("write failed (File too large)"), std::string::npos) << errors.lines[0];
    // Unlike after a failed write, the old value stays in memory too. Keeping the long text would
    // make each later save too large as well.
    EXPECT_EQ(store.getString("LastRateDate"), "20240131");
    EXPECT_EQ(store.failedSaves(), 1);
    store.setInt("LevelInGame", 4);
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.getString("LastRateDate"), "20240131");
    EXPECT_EQ(reopened.getInt("LevelInGame"), 4);
    EXPECT_EQ(errors.lines.size(), 1u);
}

// Two copies of the game on one data folder: each save merges into what the file holds.
TEST_F(PreferenceStoreTest, StoresSharingTheFileKeepEachOthersChanges) {
    {
        PreferenceStore setup(file);
        setup.setInt("GameMusic", 1);
        setup.setString("LastRateDate", "20240131");
    }
    PreferenceStore first(file);
    PreferenceStore second(file);
    first.setFloat("LevelUsedInk-1", 0.5f);
    second.setFloat("LevelUsedInk-2", 0.25f);
    first.deleteKey("LastRateDate");
    // second still holds the old LastRateDate when it saves here, and first still holds GameMusic
    // 1 when it saves next. A save may write only the store's own changes, or one would bring the
    // deleted date back and the other would undo the 0.
    second.setInt("GameMusic", 0);
    first.setInt("LevelInGame", 2);
    EXPECT_FALSE(second.hasKey("LevelUsedInk-1")) << "each keeps its own view until the next start";

    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.getFloat("LevelUsedInk-1"), 0.5f);
    EXPECT_EQ(reopened.getFloat("LevelUsedInk-2"), 0.25f);
    EXPECT_EQ(reopened.getInt("GameMusic", -1), 0);
    EXPECT_EQ(reopened.getInt("LevelInGame"), 2);
    EXPECT_FALSE(reopened.hasKey("LastRateDate"));
}

struct CorruptCase {
    const char* name;
    std::string bytes;
    const char* reason = "unreadable";
};

// Well-formed but beyond the size a store may have: reading it whole would cost seconds and gigabytes.
std::string storeOfManyKeys() {
    std::string text = R"({"version":1,"ints":{)";
    // An entry such as "k123456":1 takes 12 bytes with its comma, so 400000 of them come to about
    // 4.7 million, past the 4 MB limit.
    for (int i = 0; i < 400000; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
    return text + "}}";
}

class CorruptPreferenceFile : public PreferenceStoreTest, public testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptPreferenceFile, IsKeptAsideReportedOnceAndReplacedByAnEmptyWritableStore) {
    const std::string& bytes = GetParam().bytes;
    ASSERT_TRUE(platform::files::writeAtomically(file, std::string_view(bytes)));

    ErrorLines errors;
    PreferenceStore store(file);

    std::vector<fs::path> backups;
    for (const fs::path& path : filesIn(dir))
        if (path != file) backups.push_back(path);
    ASSERT_EQ(backups.size(), 1u);
    const std::string backupName = backups[0].filename().string();
    EXPECT_TRUE(isBackupName(backupName)) << backupName;
    EXPECT_EQ(platform::files::readText(backups[0]), bytes);
    EXPECT_EQ(errors.lines, std::vector<std::string>{"PREFS: prefs.json: " + std::string(GetParam().reason) +
                                                     ", kept as " + backupName + ", starting with defaults"});
    EXPECT_FALSE(store.hasKey("a"));
    // The damaged file was moved, not copied, and an empty store writes nothing until its first
    // change.
    EXPECT_FALSE(fs::exists(file));

    store.setInt("a", 9);
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.getInt("a"), 9);
    EXPECT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(platform::files::readText(backups[0]), bytes);
}

// GarbageBytes gives its length because the text begins with a zero byte, which would otherwise
// end it at once. MissingVersion, VersionZero and VersionAsText are sound JSON, so it is the
// version alone, which has to be a number from 1 up, that rejects them. The last two are sound as
// well and fail by size, with 5 MB of text in HugeText.
INSTANTIATE_TEST_SUITE_P(
    Cases, CorruptPreferenceFile,
    testing::Values(
        CorruptCase{"GarbageBytes", std::string("\x00\xff\xfe\x01 not json", 14)},
        CorruptCase{"EmptyFile", ""}, CorruptCase{"TruncatedJson", R"({"version":1,"ints":{"a":1},"floa)"},
        CorruptCase{"NotAnObject", "[1, 2, 3]"}, CorruptCase{"MissingVersion", R"({"ints":{"a":1}})"},
        CorruptCase{"VersionZero", R"({"version":0,"ints":{"a":1}})"},
        CorruptCase{"VersionAsText", R"({"version":"2","ints":{"a":1}})"},
        CorruptCase{"TrailingGarbage", R"({"version":1}})"},
        CorruptCase{"ManyKeys", storeOfManyKeys(), "larger than 4 MB"},
        CorruptCase{"HugeText", R"({"version":1,"strings":{"a":")" + std::string(5u << 20, 'x') + "\"}}",
                    "larger than 4 MB"}),
    [](const testing::TestParamInfo<CorruptCase>& info) { return std::string(info.param.name); });

// One value of the wrong shape costs only that value: the others are read and written back, the bad ones
// named by key, and the file as it was kept aside.
struct BadValueCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> problems;  // the error lines before the kept-aside line
    // False when the whole floats section is unusable and LevelUsedInk-1 falls back to 0 with it.
    bool floatsKept = true;
};

class BadPreferenceValues : public PreferenceStoreTest, public testing::WithParamInterface<BadValueCase> {};

TEST_P(BadPreferenceValues, AreReportedByKeyWhileEveryGoodValueIsKept) {
    const std::string& bytes = GetParam().bytes;
    ASSERT_TRUE(platform::files::writeAtomically(file, std::string_view(bytes)));

    ErrorLines errors;
    PreferenceStore store(file);
    EXPECT_EQ(store.getInt("level"), 7);
    EXPECT_EQ(store.getFloat("LevelUsedInk-1"), GetParam().floatsKept ? 0.25f : 0.0f);
    EXPECT_EQ(store.getString("date"), "20261224");
    EXPECT_FALSE(store.hasKey("a"));

    std::vector<fs::path> backups;
    for (const fs::path& path : filesIn(dir))
        if (path != file) backups.push_back(path);
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(platform::files::readText(backups[0]), bytes);
    const std::vector<std::string>& problems = GetParam().problems;
    // One line for each bad value, in the order the case lists them, then a summary with their
    // number and the backup's name.
    ASSERT_EQ(errors.lines.size(), problems.size() + 1);
    for (std::size_t i = 0; i < problems.size(); ++i)
        EXPECT_EQ(errors.lines[i], "PREFS: prefs.json: " + problems[i]);
    EXPECT_EQ(errors.lines.back(), "PREFS: prefs.json: " + std::to_string(problems.size()) +
                                       " unreadable value(s) left out, kept as " +
                                       backups[0].filename().string() + ", playing on the other values");

    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.getInt("level"), 7) << "the good values are written back at once";
    EXPECT_EQ(reopened.getString("date"), "20261224");
    EXPECT_EQ(errors.lines.size(), problems.size() + 1) << "the file written back reads cleanly";
}

// Each argument is put behind the section's first value, so it must be empty or start with a
// comma: ,"a":1.5 for ints gives {"level":7,"a":1.5}. The three values built in are those the test
// expects to survive.
std::string storeWith(const std::string& ints, const std::string& floats, const std::string& strings) {
    return R"({"version":1,"ints":{"level":7)" + ints + R"(},"floats":{"LevelUsedInk-1":0.25)" + floats +
           R"(},"strings":{"date":"20261224")" + strings + "}}";
}

// 4000000000 is above the largest int, 2147483647, and 1e300 above the largest float, about
// 3.4e38. In KeyInTwoSections the earlier section wins, so level stays 7 and the text is left out.
// SeveralBadValues has three bad values and so expects four lines.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPreferenceValues,
    testing::Values(
        BadValueCase{"StringInInts", storeWith(R"(,"a":"1")", "", ""), {"ints.a: not an int"}},
        BadValueCase{"FractionInInts", storeWith(R"(,"a":1.5)", "", ""), {"ints.a: not an int"}},
        BadValueCase{"IntOutOfRange", storeWith(R"(,"a":4000000000)", "", ""), {"ints.a: not an int"}},
        BadValueCase{"NumberInStrings", storeWith("", "", R"(,"a":5)"), {"strings.a: not a text"}},
        BadValueCase{"NullInFloats", storeWith("", R"(,"a":null)", ""), {"floats.a: not a float"}},
        BadValueCase{"FloatOutOfRange", storeWith("", R"(,"a":1e300)", ""), {"floats.a: not a float"}},
        BadValueCase{"KeyInTwoSections",
                     storeWith("", "", R"(,"level":"x")"),
                     {"strings.level: the key is in an earlier section too"}},
        BadValueCase{"SeveralBadValues",
                     storeWith(R"(,"a":[1],"b":true)", R"(,"c":"fast")", ""),
                     {"ints.a: not an int", "ints.b: not an int", "floats.c: not a float"}},
        BadValueCase{"SectionNotAnObject",
                     R"({"version":1,"ints":{"level":7},"floats":[0.25],"strings":{"date":"20261224"}})",
                     {"floats: not an object"},
                     false}),
    [](const testing::TestParamInfo<BadValueCase>& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, AFileOfANewerVersionIsLeftUntouchedAndNothingIsSaved) {
    // Version 2 with a section that version 1 does not have: writing it back would lose the
    // colours.
    const std::string bytes = R"({"version":2,"ints":{"LevelInGame":40},"colours":{"ink":"blue"}})";
    ASSERT_TRUE(platform::files::writeAtomically(file, std::string_view(bytes)));
    ErrorLines errors;
    {
        PreferenceStore store(file);
        EXPECT_FALSE(store.hasKey("LevelInGame")) << "its values may mean something else: defaults";
        store.setInt("LevelInGame", 3);
        EXPECT_EQ(store.getInt("LevelInGame"), 3) << "changes live on in memory";
        store.deleteAll();
        store.setString("s", "x");
    }
    // One line in all: the changes made afterwards are kept from the file without a further
    // report.
    EXPECT_EQ(errors.lines,
              std::vector<std::string>{"PREFS: prefs.json: written by a newer version (2), left "
                                       "untouched; playing on defaults, nothing is saved"});
    EXPECT_EQ(filesIn(dir), std::vector<fs::path>{file}) << "not renamed, no backup, no temporary file";
    EXPECT_EQ(platform::files::readText(file), bytes);
}

TEST_F(PreferenceStoreTest, TemporaryFilesOfDeadWritersAreRemovedAtStartUp) {
    // A child that ends at once supplies a process id that is no longer in use. waitpid is needed
    // because an ended child keeps its id until it is reaped.
    const pid_t dead = ::fork();
    ASSERT_GE(dead, 0);
    if (dead == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
    const std::string deadPid = std::to_string(dead);
    const std::string self = std::to_string(::getpid());  // no write of this store is in flight yet
    // The parent of the test process is alive, so a file with its id may still be being written.
    const std::string live = std::to_string(::getppid());
    struct Leftover {
        std::string name;
        bool removed;
    };
    // Only names of the exact form prefs.json.tmp-pid-number are candidates, and of these the ones
    // of a dead process or of this very one go. Another base name, a missing number, an extra
    // ending or a backup must be left alone.
    const std::vector<Leftover> leftovers = {
        {"prefs.json.tmp-" + deadPid + "-0", true},      {"prefs.json.tmp-" + deadPid + "-17", true},
        {"prefs.json.tmp-" + self + "-3", true},         {"prefs.json.tmp-" + live + "-0", false},
        {"other.json.tmp-" + deadPid + "-0", false},     {"prefs.json.tmp-notes", false},
        {"prefs.json.tmp-" + deadPid + "-0-old", false}, {"prefs.json.corrupt-20260101-000000", false}};
    for (const Leftover& l : leftovers)
        ASSERT_TRUE(platform::files::writeAtomically(dir / l.name, std::string_view("{\"version\":1")));
    ASSERT_TRUE(platform::files::writeAtomically(file, std::string_view(R"({"version":1,"ints":{"a":4}})")));

    ErrorLines errors;
    PreferenceStore store(file);
    EXPECT_EQ(store.getInt("a"), 4);
    for (const Leftover& l : leftovers) EXPECT_EQ(fs::exists(dir / l.name), !l.removed) << l.name;
    EXPECT_TRUE(errors.lines.empty());
}

TEST_F(PreferenceStoreTest, SecondCorruptFileInTheSameSecondGetsItsOwnBackup) {
    // Backup names go down to the second, and the two rounds normally fit within one, so the
    // second backup meets a name already taken.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(platform::files::writeAtomically(file, std::string_view("broken " + std::to_string(i))));
        ErrorLines errors;
        PreferenceStore store(file);
    }
    std::vector<std::string> contents;
    for (const fs::path& path : filesIn(dir)) contents.push_back(*platform::files::readText(path));
    // Directory order is not fixed, hence the sort. Both texts must be there: neither backup has
    // overwritten the other.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"broken 0", "broken 1"}));
}

// The child writes "n", then "f", then "s" for each n, so any state it can be killed in satisfies
// n - 1 <= s <= f <= n, and a reopened store must never lose a value another reopen already saw.
[[noreturn]] void writeForever(const fs::path& file, pid_t parent) {
    PreferenceStore store(file);
    store.setString("pad", std::string(64 * 1024, 'x'));  // large enough that a torn write would show
    // Counting goes on from the value in the file, so n keeps growing from child to child.
    int n = store.getInt("n");
    store.setFloat("f", static_cast<float>(n));  // finish the triple the last child may have been killed in
    store.setString("s", std::to_string(n));
    // getppid changes once the parent dies, so a child whose test has ended stops by itself.
    while (::getppid() == parent) {
        ++n;
        store.setInt("n", n);
        store.setFloat("f", static_cast<float>(n));
        store.setString("s", std::to_string(n));
    }
    ::_exit(0);
}

TEST_F(PreferenceStoreTest, KillDuringWritesNeverLeavesAnUnreadableStore) {
    platform::log::setEcho(false);
    // The seed is random and is printed with a failure, so the delays of a bad run can be set
    // again.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(10, 150);
    int lastN = 0;
    for (int round = 0; round < 10; ++round) {
        pid_t parent = ::getpid();
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) writeForever(file, parent);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        // SIGKILL cannot be caught, so the child stops wherever it is, with no chance to finish a
        // file.
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        // The child has to be gone and reaped before the store opens, so that none of its writes
        // can follow and its id is no longer in use.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "child ended on its own: " << status;

        ErrorLines errors;
        PreferenceStore store(file);
        EXPECT_TRUE(errors.lines.empty()) << "round " << round << ": " << errors.lines.front();
        for (const fs::path& path : filesIn(dir))
            EXPECT_EQ(path.filename().string().find(".tmp-"), std::string::npos)
                << "round " << round << ": " << path;
        int n = store.getInt("n");
        int f = static_cast<int>(store.getFloat("f"));
        int s = std::stoi(store.getString("s", "0"));
        EXPECT_GE(n, lastN) << "round " << round;
        // A child killed between f and s at 8, for example, leaves 8, 8 and 7, which passes; s
        // ahead of f would mean that saves had reached the file out of order.
        EXPECT_TRUE(n - 1 <= s && s <= f && f <= n) << "round " << round << ": " << n << " " << f << " " << s;
        // The first child may be killed before its first save, so pad can be missing, but if
        // present it must be whole.
        if (store.hasKey("pad")) {
            EXPECT_EQ(store.getString("pad").size(), 64u * 1024u);
        }
        lastN = n;
    }
    platform::log::setEcho(true);
    EXPECT_GT(lastN, 0) << "the child never got to write";
    for (const fs::path& path : filesIn(dir))
        EXPECT_EQ(path.filename().string().find(".corrupt"), std::string::npos) << path;
}

}  // namespace
