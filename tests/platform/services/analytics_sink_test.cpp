// The analytics sink: one JSON object per line with a time stamp for every call, the dependency check on a
// task thread with its verdict, one error line for a file that cannot be written, and whole lines when
// several threads write at once.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/AnalyticsSink.h"
#include "support/CaseName.h"
#include "support/ErrorLines.h"
#include "support/TempFolder.h"

namespace {

using namespace platform::analytics;
using testing_support::TempFolder;

// A missing file gives an empty list, while a line that is not valid JSON makes parse throw, which
// fails the calling test. Callers can therefore treat the number of lines as the number of whole
// objects.
std::vector<nlohmann::json> linesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// The expected text is parsed before it is compared, so spacing and key order do not matter, but a
// missing, extra or differently typed member does.
struct CallCase {
    const char* name;
    std::function<void(AnalyticsSink&)> call;
    const char* expected;  // the line without its time stamp
};

class Calls : public testing::TestWithParam<CallCase> {};

TEST_P(Calls, EachCallAppendsOneStampedLine) {
    // A new folder for each case means the file holds nothing but this call's line. It is declared
    // before the sink so that it is destroyed after it.
    TempFolder folder;
    AnalyticsSink sink(folder / "analytics.jsonl");
    GetParam().call(sink);
    const std::vector<nlohmann::json> lines = linesOf(folder / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    nlohmann::json line = lines[0];
    ASSERT_TRUE(line.contains("time"));
    // The time differs on every run, so only its length is compared: 24 characters, down to
    // milliseconds and the closing Z. It is then erased so that the rest can be compared as a
    // whole.
    EXPECT_EQ(line["time"].get<std::string>().size(), std::string("2026-01-01T00:00:00.000Z").size());
    line.erase("time");
    EXPECT_EQ(line, nlohmann::json::parse(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Calls,
    testing::Values(
        CallCase{"EventWithoutParameters", [](AnalyticsSink& s) { s.logEvent("login"); },
                 R"({"type": "event", "name": "login", "params": {}})"},
        CallCase{"DoubleParameter", [](AnalyticsSink& s) { s.logEvent("progress", {"percent", 0.25}); },
                 R"({"type": "event", "name": "progress", "params": {"percent": 0.25}})"},
        CallCase{"IntegerParameter", [](AnalyticsSink& s) { s.logEvent("post_score", {"score", std::int64_t{42}}); },
                 R"({"type": "event", "name": "post_score", "params": {"score": 42}})"},
        CallCase{"ParameterList",
                 [](AnalyticsSink& s) {
                     // The quotes inside the text have to be escaped in the file, or the line
                     // would no longer parse. This case also passes a list of parameters where the
                     // ones above pass a single pair.
                     s.logEvent("level_up", {{"level", std::int64_t{5}}, {"character", std::string("a \"b\"")}});
                 },
                 R"({"type": "event", "name": "level_up", "params": {"level": 5, "character": "a \"b\""}})"},
        CallCase{"UserProperty", [](AnalyticsSink& s) { s.setUserProperty("sign_up_method", "Google"); },
                 R"({"type": "userProperty", "name": "sign_up_method", "value": "Google"})"},
        CallCase{"UserId", [](AnalyticsSink& s) { s.setUserId("someone"); },
                 R"({"type": "userId", "value": "someone"})"},
        CallCase{"Collection", [](AnalyticsSink& s) { s.setAnalyticsCollectionEnabled(true); },
                 R"({"type": "collection", "enabled": true})"},
        CallCase{"MinimumVisit", [](AnalyticsSink& s) { s.setMinimumSessionDuration(10000); },
                 R"({"type": "minimumSessionDuration", "milliseconds": 10000})"},
        CallCase{"NewVisitAfter", [](AnalyticsSink& s) { s.setSessionTimeoutDuration(1800000); },
                 R"({"type": "sessionTimeoutDuration", "milliseconds": 1800000})"},
        CallCase{"Reset", [](AnalyticsSink& s) { s.resetAnalyticsData(); }, R"({"type": "reset"})"}),
    [](const auto& info) { return testing_support::caseName(info.param.name); });

TEST(AnalyticsSink, TheDependencyCheckAnswersOnATaskThread) {
    TempFolder folder;
    AnalyticsSink sink(folder / "deeper" / "analytics.jsonl");
    // Starts with a verdict the test does not expect, so a callback that never ran would fail the
    // check below. The thread id cannot prove that by itself, as a default one matches no running
    // thread.
    DependencyStatus status = DependencyStatus::UnavailableMissing;
    std::thread::id where;
    sink.checkAndFixDependenciesAsync([&](DependencyStatus s) {
        status = s;
        where = std::this_thread::get_id();
    });
    // The callback writes to these locals from another thread, so they may be read only after this
    // wait.
    sink.waitForTasks();
    EXPECT_EQ(status, DependencyStatus::Available) << "a missing folder is made";
    EXPECT_NE(where, std::this_thread::get_id());
}

TEST(AnalyticsSink, AFileThatCannotBeWrittenFailsTheCheckAndIsReportedOnce) {
    TempFolder folder;
    // The temporary stream is closed at the end of this statement. A plain file now has the name
    // the sink needs for its folder, so the folder cannot be made.
    std::ofstream(folder / "blocker") << "a file where the folder should be";
    testing_support::ErrorLines errors;
    AnalyticsSink sink(folder / "blocker" / "analytics.jsonl");
    DependencyStatus status = DependencyStatus::Available;
    sink.checkAndFixDependenciesAsync([&](DependencyStatus s) { status = s; });
    sink.waitForTasks();
    EXPECT_NE(status, DependencyStatus::Available);
    // The failed check and both of these calls hit the same unwritable path, yet together they may
    // leave only one error line.
    sink.logEvent("one");
    sink.logEvent("two");
    EXPECT_EQ(errors.lines.size(), 1u);
    EXPECT_TRUE(errors.anyMentions("analytics.jsonl"));
}

TEST(AnalyticsSink, LinesFromSeveralThreadsStayWhole) {
    TempFolder folder;
    AnalyticsSink sink(folder / "analytics.jsonl");
    std::vector<std::thread> writers;
    // Four threads with 50 events each make the 200 lines expected below. The thread number is
    // captured by value because the loop goes on changing it.
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&sink, t] {
            // The test takes no lock here, so keeping lines whole is up to the sink alone. Two
            // lines mixed together would make linesOf throw, and a lost one would lower the count.
            for (int i = 0; i < 50; ++i) sink.logEvent("event", {"writer", std::int64_t{t}});
        });
    // All writers must have finished before the file is read and before the sink they refer to
    // goes away.
    for (std::thread& w : writers) w.join();
    EXPECT_EQ(linesOf(folder / "analytics.jsonl").size(), 200u) << "every line parses as one object";
}

}  // namespace
