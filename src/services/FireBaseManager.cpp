/*
 * Passes analytics calls to the engine's sink and sets that sink up once its dependency check
 * succeeds. awake() settles which manager stays, start() launches the check, and its completion
 * records the status and calls initialize(). The event methods go straight to the sink without
 * looking at the initialized flag. Apart from LogScreen(), they send constants written here and
 * take nothing from the game.
 */
#include "services/FireBaseManager.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogChannel.h"

namespace {

using platform::analytics::AnalyticsSink;
using platform::analytics::DependencyStatus;
using platform::analytics::Parameter;

// The sink's predefined names.
constexpr const char* kEventLogin = "login";
constexpr const char* kEventPostScore = "post_score";
constexpr const char* kEventJoinGroup = "join_group";
constexpr const char* kEventLevelUp = "level_up";
constexpr const char* kParameterScore = "score";
constexpr const char* kParameterGroupId = "group_id";
constexpr const char* kParameterLevel = "level";
constexpr const char* kParameterCharacter = "character";
constexpr const char* kUserPropertySignUpMethod = "sign_up_method";

// In milliseconds: 10 * 1000 is 10 seconds, and 30 * 60 * 1000 below is 30 minutes.
constexpr std::int64_t kMinimumVisitMs = 10 * 1000;
constexpr std::int64_t kNewVisitAfterMs = 30 * 60 * 1000;

}  // namespace

void FireBaseManager::awake() {
    // The search counts this object too, so more than one means another manager exists. The
    // newcomer leaves with registered_ still false, which keeps start() from running a second
    // check, and onDestroy() leaves the first manager's instance alone.
    if (engine().findObjectsOfType<FireBaseManager>(true).size() > 1) {
        engine().destroy(gameObject());
        return;
    }
    instance = this;
    registered_ = true;
    gameObject().setPersistent(true);
}

void FireBaseManager::onDestroy() {
    if (instance == this) instance = nullptr;
}

AnalyticsSink& FireBaseManager::sink() { return engine().subsystem<AnalyticsSink>(); }

void FireBaseManager::start() {
    if (!registered_) return;
    AnalyticsSink* analytics = &sink();
    // The completion captures the shared state and the sink, not `this`, so it can finish after
    // the manager is destroyed. The sink is held by plain pointer and must outlive the check.
    std::shared_ptr<State> state = state_;
    analytics->checkAndFixDependenciesAsync([analytics, state](DependencyStatus status) {
        state->status = status;
        if (status == DependencyStatus::Available) {
            initialize(*analytics, *state);
            return;
        }
        platform::log::error({}, std::string("Could not resolve all analytics dependencies: ") +
                                     platform::analytics::statusName(status));
    });
}

void FireBaseManager::initialize(AnalyticsSink& analytics, State& state) {
    analytics.setAnalyticsCollectionEnabled(true);
    analytics.setUserProperty(kUserPropertySignUpMethod, "Google");
    analytics.setUserId("uber_user_510");
    analytics.setMinimumSessionDuration(kMinimumVisitMs);
    analytics.setSessionTimeoutDuration(kNewVisitAfterMs);
    // Set last, so whoever reads true knows the setup calls above have been made. The status is
    // stored earlier and may read Available while this is still false.
    state.initialized = true;
}

// Runs the setup at once on the caller's thread, without the dependency check, and leaves the
// status as it was.
void FireBaseManager::InitializeFirebase() { initialize(sink(), *state_); }

void FireBaseManager::AnalyticsLogin() { sink().logEvent(kEventLogin); }

// Widening the float to double keeps its rounding: the value sent is about 0.400000006.
void FireBaseManager::AnalyticsProgress() { sink().logEvent("progress", Parameter{"percent", static_cast<double>(0.4f)}); }

void FireBaseManager::AnalyticsScore() {
    sink().logEvent(kEventPostScore, Parameter{kParameterScore, std::int64_t{42}});
}

void FireBaseManager::AnalyticsGroupJoin() {
    sink().logEvent(kEventJoinGroup, Parameter{kParameterGroupId, std::string("spoon_welders")});
}

void FireBaseManager::AnalyticsLevelUp() {
    sink().logEvent(kEventLevelUp, {Parameter{kParameterLevel, std::int64_t{5}},
                                    Parameter{kParameterCharacter, std::string("mrspoon")},
                                    Parameter{"hit_accuracy", static_cast<double>(3.14f)}});
}

void FireBaseManager::ResetAnalyticsData() { sink().resetAnalyticsData(); }

void FireBaseManager::LogScreen(const std::string& _log) { sink().logEvent(_log); }

void ScreenView::start() {
    if (FireBaseManager* analytics = FireBaseManager::Instance())
        analytics->LogScreen("screen_" + engine().sceneName());
}
