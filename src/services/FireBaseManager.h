// The game's analytics over the local sink: one manager for the run (a second one brought by a scene load
// removes itself), the sink's dependency check at first activation, and a fixed set of event operations.
// The check completes on the sink's task thread; there it only writes this manager's own status (shared
// with the completion, so a manager gone by then is not touched) and sets up the sink.
// Depends on platform/services.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/services/AnalyticsSink.h"
#include "shared/GameState.h"

class FireBaseManager : public platform::Component {
public:
    static FireBaseManager* Instance() { return instance; }

    platform::analytics::DependencyStatus dependencyStatus() const { return state_->status.load(); }
    bool firebaseInitialized() const { return state_->initialized.load(); }

    void InitializeFirebase();
    void AnalyticsLogin();
    void AnalyticsProgress();
    void AnalyticsScore();
    void AnalyticsGroupJoin();
    void AnalyticsLevelUp();
    void ResetAnalyticsData();
    void LogScreen(const std::string& _log);

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    struct State {
        std::atomic<platform::analytics::DependencyStatus> status{
            platform::analytics::DependencyStatus::UnavailableMissing};
        std::atomic<bool> initialized{false};
    };
    static void initialize(platform::analytics::AnalyticsSink& sink, State& state);
    platform::analytics::AnalyticsSink& sink();

    static inline EngineOwned<FireBaseManager*> instance;
    std::shared_ptr<State> state_ = std::make_shared<State>();
    bool registered_ = false;
};

// Scene data: reports the scene it belongs to as a screen ("screen_" and the scene's name) when it starts.
class ScreenView : public platform::Component {
protected:
    void start() override;
};
