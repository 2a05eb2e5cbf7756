// The log channel beside a second engine: lines of an unechoed thread reach the listeners but stay out of
// the standard streams, while other threads echo as before.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/LogChannel.h"

namespace {

namespace log = platform::log;

TEST(LogChannel, UnechoedLinesReachListenersButNotTheStreams) {
    std::mutex mutex;
    std::vector<std::string> heard;
    const int id = log::addListener([&](const log::Entry& entry) {
        std::lock_guard lock(mutex);
        heard.emplace_back(entry.line);
    });
    testing::internal::CaptureStdout();
    {
        const log::Unechoed quiet;
        log::info("PROOF", "quiet");
        EXPECT_FALSE(log::echoesHere());
        std::thread([] { log::info("GAME", "loud"); }).join();
    }
    log::info("GAME", "back");
    const std::string echoed = testing::internal::GetCapturedStdout();
    log::removeListener(id);
    EXPECT_TRUE(log::echoesHere());
    EXPECT_EQ(echoed, "GAME: loud\nGAME: back\n");
    EXPECT_EQ(heard, (std::vector<std::string>{"PROOF: quiet", "GAME: loud", "GAME: back"}));
}

}  // namespace
