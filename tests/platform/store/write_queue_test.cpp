// Writes done off the caller's thread: in the order asked, settled per file, failures told with the old
// file kept, and every write asked for done by the time the queue (the engine) ends.
#include "platform/store/WriteQueue.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/Files.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using platform::WriteQueue;

namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// The text is copied into the maker, which may run on the worker after the caller's string is
// gone.
WriteQueue::Maker makes(const std::string& text) {
    return [text] { return std::optional(bytesOf(text)); };
}

// A maker that holds the worker until `release` is set: what comes after it is still waiting.
WriteQueue::Maker heldUntil(std::shared_future<void> release, const std::string& text) {
    // A shared_future can be copied where a plain future cannot, so the maker stays copyable.
    return [release, text] {
        release.wait();
        return std::optional(bytesOf(text));
    };
}

class WriteQueueTest : public testing::Test {
protected:
    // Must stay above the two paths: members are initialised in order, and both are built from it.
    testing_support::TempFolder folder{"inkfall-write-queue"};
    const fs::path file = folder / "picture.png";
    const fs::path other = folder / "other.png";
};

TEST_F(WriteQueueTest, ASettledFileHoldsTheLastWriteAskedForAndOthersStayInOrder) {
    WriteQueue queue;
    std::promise<void> release;
    std::vector<std::string> order;
    std::mutex orderMutex;
    const auto noted = [&](std::string name) {
        // `name` is captured by copy because the parameter dies when `noted` returns. The list and
        // its mutex are captured by reference, so every callback must have run before the test
        // ends.
        return [&, name](bool written, const std::error_code&) {
            EXPECT_TRUE(written) << name;
            std::lock_guard lock(orderMutex);
            order.push_back(name);
        };
    };
    queue.write(file, heldUntil(release.get_future().share(), "first"), noted("first"));
    queue.write(other, makes("other"), noted("other"));
    queue.write(folder / "." / "picture.png", makes("last"), noted("last"));  // the same file, spelt otherwise
    // Started once all three writes are queued, so "last" is asked for while "first" is still
    // held. Without the release, settle would wait for ever.
    std::thread releaser([&] { release.set_value(); });
    queue.settle(file);
    EXPECT_EQ(platform::files::readText(file), "last");
    queue.settleAll();
    releaser.join();
    // Three entries show that the earlier write to the same file was carried out too, not dropped
    // in favour of the later one.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "other", "last"}));
    EXPECT_EQ(platform::files::readText(other), "other");
}

TEST_F(WriteQueueTest, AWriteThatFailsOrIsGivenUpKeepsTheOldFileAndSaysSo) {
    ASSERT_TRUE(platform::files::writeAtomically(file, std::string_view("old")));
    WriteQueue queue;
    struct Outcome {
        // Starts as true, so a callback that never ran fails the checks below.
        bool written = true;
        std::error_code error;
    };
    Outcome givenUp, failed;
    queue.write(file, [] { return std::optional<std::vector<std::uint8_t>>(); },
                [&](bool written, const std::error_code& error) { givenUp = {written, error}; });
    queue.write(folder / "no such folder" / "picture.png", makes("new"),
                [&](bool written, const std::error_code& error) { failed = {written, error}; });
    queue.settleAll();
    EXPECT_FALSE(givenUp.written);
    // An empty error tells a maker that gave up from a write that failed, like the one into a
    // missing folder.
    EXPECT_FALSE(givenUp.error);
    EXPECT_FALSE(failed.written);
    EXPECT_TRUE(failed.error);
    EXPECT_EQ(platform::files::readText(file), "old");
}

TEST_F(WriteQueueTest, ItsEndFinishesEveryWriteAskedFor) {
    auto queue = std::make_unique<WriteQueue>();
    std::promise<void> release;
    queue->write(file, heldUntil(release.get_future().share(), "held"));
    for (int i = 0; i < 8; ++i) queue->write(folder / ("more_" + std::to_string(i)), makes("more"));
    std::thread releaser([&] { release.set_value(); });
    // Destroys the queue with up to nine writes outstanding; it has to block here until the last
    // is on disk.
    queue.reset();
    releaser.join();
    EXPECT_EQ(platform::files::readText(file), "held");
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(platform::files::readText(folder / ("more_" + std::to_string(i))), "more") << i;
}

}  // namespace
