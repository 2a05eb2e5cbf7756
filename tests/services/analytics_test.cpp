// The analytics manager through the real scenes: one manager however often its scene loads, the
// dependency check completing off the main thread (and what a failed one leaves out), the set-up lines,
// the events table with its single-precision values, and the screen reports.
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "ServicesFixture.h"
#include "platform/services/AnalyticsSink.h"
#include "scenes/Scenes.h"
#include "services/FireBaseManager.h"
#include "support/CaseName.h"
#include "support/TempFolder.h"

namespace services_test {
namespace {

using platform::analytics::AnalyticsSink;
using platform::analytics::DependencyStatus;

// The checks read the sink's output back from its file, one JSON object to a line. The file is
// opened afresh at each call, so a call sees what has been written by then, and a malformed line
// throws from parse and fails the check. File order is kept, so back() is the newest line of a
// type.
class Analytics : public Services {
protected:
    AnalyticsSink& sink() { return harness->engine().subsystem<AnalyticsSink>(); }
    FireBaseManager& manager() { return *FireBaseManager::Instance(); }
    std::vector<nlohmann::json> lines() {
        std::ifstream in(harness->dataDir() / "analytics.jsonl");
        std::vector<nlohmann::json> out;
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    std::vector<nlohmann::json> linesOfType(const std::string& type) {
        std::vector<nlohmann::json> out;
        for (const nlohmann::json& line : lines())
            if (line["type"] == type) out.push_back(line);
        return out;
    }
    // Starts the play scene and lets the dependency check finish.
    void ready() {
        play(1);
        harness->step();
        // The wait comes after the scene has started the check, when there is a task to wait for.
        // Once it returns, the status and the file can be read without racing the other thread.
        sink().waitForTasks();
    }
};

TEST_F(Analytics, ASecondSceneLoadKeepsTheFirstManager) {
    harness->start(Scenes::kStart);
    harness->step();
    FireBaseManager* first = FireBaseManager::Instance();
    ASSERT_TRUE(first);
    harness->engine().loadScene(Scenes::kStart);
    harness->step(2);
    // A manager arriving with the second load must give way: the first persists across the switch
    // and stays the only instance.
    EXPECT_EQ(FireBaseManager::Instance(), first);
    EXPECT_EQ(harness->engine().findObjectsOfType<FireBaseManager>(true).size(), 1u);
    EXPECT_TRUE(first->gameObject().persistent());
}

TEST_F(Analytics, TheCheckSetsUpTheServiceOffTheMainThread) {
    play(1);
    manager().AnalyticsLogin();  // while the check may still run
    sink().waitForTasks();
    EXPECT_EQ(manager().dependencyStatus(), DependencyStatus::Available);
    EXPECT_TRUE(manager().firebaseInitialized());
    ASSERT_EQ(linesOfType("userId").size(), 1u);
    EXPECT_EQ(linesOfType("userId")[0]["value"], "uber_user_510");
    EXPECT_EQ(linesOfType("userProperty").at(0)["name"], "sign_up_method");
    EXPECT_EQ(linesOfType("userProperty").at(0)["value"], "Google");
    EXPECT_EQ(linesOfType("minimumSessionDuration").at(0)["milliseconds"], 10000);
    EXPECT_EQ(linesOfType("sessionTimeoutDuration").at(0)["milliseconds"], 30 * 60 * 1000);
    EXPECT_EQ(linesOfType("collection").at(0)["enabled"], true);
}

TEST_F(Analytics, AMissingDependencyIsLoggedAndNoIdentityIsSet) {
    testing_support::TempFolder blocked;
    // The temporary stream closes at the end of this statement, leaving an ordinary file where the
    // sink's path needs a folder, so its output file cannot be created. The sink is replaced
    // before ready(), because starting the scene sets off the check.
    std::ofstream(blocked / "file") << "not a folder";
    harness->engine().setSubsystem(std::make_unique<AnalyticsSink>(blocked / "file" / "analytics.jsonl"));
    ready();
    EXPECT_FALSE(manager().firebaseInitialized());
    EXPECT_EQ(manager().dependencyStatus(), DependencyStatus::UnavailableMissing);
    EXPECT_NE(std::ranges::find(harness->errors(), "Could not resolve all analytics dependencies: UnavailableMissing"),
              harness->errors().end());
    manager().AnalyticsLogin();
    manager().AnalyticsScore();
    // Two events go unwritten but one error is expected. Matching at position 0 counts only the
    // errors that begin with this text.
    EXPECT_EQ(std::ranges::count_if(harness->errors(),
                                    [](const std::string& l) { return l.find("ANALYTICS: cannot write") == 0; }),
              1)
        << "events are still handed over, and the write failure is reported once";
}

// The expected parameters are JSON text that is parsed before comparing, so spacing and key order
// do not matter.
struct EventCase {
    const char* name;
    std::function<void(FireBaseManager&)> call;
    const char* event;
    const char* params;
};

class Events : public Analytics, public testing::WithParamInterface<EventCase> {};

TEST_P(Events, EachOperationLogsItsEvent) {
    ready();
    GetParam().call(manager());
    const std::vector<nlohmann::json> events = linesOfType("event");
    ASSERT_FALSE(events.empty());
    // ready() has already logged the play scene's screen event, so the operation's own is the
    // last. It is read without a wait, so its line must be in the file when the call returns.
    EXPECT_EQ(events.back()["name"], GetParam().event);
    EXPECT_EQ(events.back()["params"], nlohmann::json::parse(GetParam().params));
}

// The long decimals are float constants widened to double: 0.4f becomes 0.4000000059604645 and
// 3.14f becomes 3.140000104904175. The last case has quotes in its name, which must be escaped in
// the file for parse to give them back.
INSTANTIATE_TEST_SUITE_P(
    Cases, Events,
    testing::Values(
        EventCase{"Login", [](FireBaseManager& m) { m.AnalyticsLogin(); }, "login", "{}"},
        EventCase{"Progress", [](FireBaseManager& m) { m.AnalyticsProgress(); }, "progress",
                  R"({"percent": 0.4000000059604645})"},
        EventCase{"Score", [](FireBaseManager& m) { m.AnalyticsScore(); }, "post_score", R"({"score": 42})"},
        EventCase{"GroupJoin", [](FireBaseManager& m) { m.AnalyticsGroupJoin(); }, "join_group",
                  R"({"group_id": "spoon_welders"})"},
        EventCase{"LevelUp", [](FireBaseManager& m) { m.AnalyticsLevelUp(); }, "level_up",
                  R"({"level": 5, "character": "mrspoon", "hit_accuracy": 3.140000104904175})"},
        EventCase{"ScreenWithAnyText", [](FireBaseManager& m) { m.LogScreen("Level 7: \"done\""); },
                  "Level 7: \"done\"", "{}"}),
    [](const auto& info) { return testing_support::caseName(info.param.name); });

TEST_F(Analytics, TheReportedValuesAreTheSinglePrecisionConstants) {
    ready();
    manager().AnalyticsProgress();
    EXPECT_EQ(linesOfType("event").back()["params"]["percent"].get<double>(), static_cast<double>(0.4f));
    // Were 0.4f and 0.4 equal as doubles, the comparison above could not tell single precision
    // from double.
    EXPECT_NE(static_cast<double>(0.4f), 0.4);
}

TEST_F(Analytics, ResetIsHandedToTheSink) {
    ready();
    manager().ResetAnalyticsData();
    EXPECT_EQ(lines().back()["type"], "reset");
}

TEST_F(Analytics, EachSceneReportsItsScreen) {
    ready();
    harness->engine().loadScene(Scenes::kStart);
    harness->step(2);
    std::vector<std::string> screens;
    for (const nlohmann::json& e : linesOfType("event")) screens.push_back(e["name"]);
    // The whole list is compared in file order, so a missing, repeated or swapped report fails.
    EXPECT_EQ(screens, (std::vector<std::string>{"screen_game", "screen_Start"}));
}

}  // namespace
}  // namespace services_test
