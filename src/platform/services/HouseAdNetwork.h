// A local ad network that fills every unit with the game's own house ads. Loads complete (or fail, by the
// fill rate or a check's hook) after a delay, and every event is raised on the network's own thread, as a
// phone SDK raises them. Shown ads go to an AdPresenter on the main thread.
//
// Timing: with `followGameTime` (headless runs) the network's clock is the engine's game time. Each frame,
// in the BeforeFrameCalls phase, the main thread hands the network the frame's time and waits while the
// network's thread delivers everything due by then, so a replayed session gives the same ads at the same
// frames. Otherwise the thread runs on the steady clock and the frame never waits for it. A build without
// threads (platform/core/Threads.h) delivers in that same phase call, on the main thread.
// Engine layer: depends on platform/core only.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/services/AdPresenter.h"
#include "platform/services/AdRequest.h"
#include "platform/services/AdUnits.h"

namespace platform::ads {

struct HouseAdNetworkDef {
    double loadDelay = 1.0;  // seconds from a load to its result; at least kMinimumDelay
    double fillRate = 1.0;   // share of loads that fill, 0..1
    bool followGameTime = true;
    std::uint32_t seed = 1;  // the fill draws, so a run's failures repeat
    double rewardAmount = 1.0;
    std::string rewardType = "reward";
};

// One request as it reached the network, for the log and for checks.
struct LoggedRequest {
    AdKind kind = AdKind::Banner;
    std::string unitId;
    AdRequest request;
};

class HouseAdNetwork : public Subsystem {
public:
    static constexpr double kMinimumDelay = 1.0 / 60.0;

    explicit HouseAdNetwork(HouseAdNetworkDef def);
    ~HouseAdNetwork() override;

    void onInstalled(Engine& engine) override;

    // The SDK's initialisation: logs the app identifier. Units work without it.
    void initialize(const std::string& appId);
    std::shared_ptr<BannerView> createBanner(std::string unitId, AdSize size, AdPosition position);
    std::shared_ptr<InterstitialAd> createInterstitial(std::string unitId);
    // The process's one rewarded video.
    RewardedVideoAd& rewardedVideo();

    // Main thread. Null: shown ads are reported opened and, at once, closed (no screen to show them on).
    void setPresenter(AdPresenter* presenter);
    // The presenter's reports, main thread.
    void presentationRewarded(int token);
    void presentationClosed(int token);

    // Checks: the next `count` loads fail whatever the fill rate.
    void failNextLoads(int count) { forcedFailures_ += count; }
    void setFillRate(double rate);
    std::vector<LoggedRequest> requests() const;
    bool onNetworkThread() const { return std::this_thread::get_id() == thread_.get_id(); }

    // Main thread, once per frame (the engine's phase call does it): the clock moves to `now` (headless),
    // then the screen gets what was shown since.
    void advance(double now);

private:
    friend class AdUnit;
    friend class BannerView;

    enum class Job { Load, Opened, Rewarded, Closed };
    struct Item {
        double due = 0.0;
        std::uint64_t order = 0;
        Job job = Job::Load;
        std::weak_ptr<AdUnit> unit;
        std::string unitId;
    };

    void load(const std::shared_ptr<AdUnit>& unit, const std::string& unitId, const AdRequest& request);
    bool show(const std::shared_ptr<AdUnit>& unit);
    void bannerWanted(const std::shared_ptr<BannerView>& banner);
    void post(Job job, const std::shared_ptr<AdUnit>& unit, std::string unitId, double delay);
    double nowLocked() const;
    // Whether anything queued is due at `now`; with the mutex held.
    bool hasDueLocked(double now) const;
    void run();
    void deliverDue(std::unique_lock<std::mutex>& lock, double now);
    void deliver(const Item& item);
    bool drawFill();
    void queuePresentation(const std::shared_ptr<AdUnit>& unit, int creative);

    const HouseAdNetworkDef def_;
    std::atomic<int> forcedFailures_{0};
    std::atomic<double> fillRate_;
    std::uint32_t random_;  // network thread only
    int fills_ = 0;         // network thread only

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable passDone_;
    std::vector<Item> queue_;
    std::uint64_t nextOrder_ = 0;
    double clock_ = 0.0;
    bool passRequested_ = false;
    bool stop_ = false;
    std::vector<LoggedRequest> requests_;
    struct Pending {
        Presentation presentation;
        std::shared_ptr<AdUnit> unit;
    };
    std::vector<Pending> toPresent_;
    std::map<int, std::weak_ptr<AdUnit>> onScreen_;
    int nextToken_ = 1;

    std::shared_ptr<RewardedVideoAd> rewarded_;
    AdPresenter* presenter_ = nullptr;  // main thread only
    std::thread thread_;
};

}  // namespace platform::ads
