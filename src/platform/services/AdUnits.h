// The ad objects a game holds: a banner, an interstitial and the one rewarded video of the process. Each
// raises its events on the network's thread, never in the frame loop; load, show and isLoaded may be
// called from either thread.
// Engine layer: depends on the house network only.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/services/AdEvent.h"
#include "platform/services/AdRequest.h"

namespace platform::ads {

class HouseAdNetwork;

enum class AdKind { Banner, Interstitial, RewardedVideo };
enum class AdPosition { Top, Bottom };
struct AdSize {
    int width = 320;
    int height = 50;
};

const char* kindName(AdKind kind);

class AdUnit : public std::enable_shared_from_this<AdUnit> {
public:
    virtual ~AdUnit() = default;
    AdUnit(const AdUnit&) = delete;
    AdUnit& operator=(const AdUnit&) = delete;

    AdKind kind() const { return kind_; }
    bool isLoaded() const { return state_.load() == State::Loaded; }

    AdEvent<> onAdLoaded;
    AdEvent<std::string> onAdFailedToLoad;
    AdEvent<> onAdOpening;
    AdEvent<> onAdClosed;
    AdEvent<> onAdLeavingApplication;

protected:
    AdUnit(HouseAdNetwork& network, AdKind kind) : network_(network), kind_(kind) {}
    void requestLoad(const std::string& unitId, const AdRequest& request);
    // Shows the ad when it is loaded; false (and nothing shown) otherwise.
    bool requestShow();

    HouseAdNetwork& network_;

private:
    friend class HouseAdNetwork;
    enum class State { Idle, Loading, Loaded, Showing };

    const AdKind kind_;
    std::atomic<State> state_{State::Idle};
    std::atomic<int> creative_{0};  // the house ad of the last fill
};

class BannerView : public AdUnit {
public:
    BannerView(HouseAdNetwork& network, std::string unitId, AdSize size, AdPosition position);
    void loadAd(const AdRequest& request) { requestLoad(unitId_, request); }
    // On screen once loaded: now if it is, else as soon as a load completes.
    void show();
    bool wantsShow() const { return wantsShow_.load(); }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

private:
    const std::string unitId_;
    const AdSize size_;
    const AdPosition position_;
    std::atomic<bool> wantsShow_{false};
};

class InterstitialAd : public AdUnit {
public:
    InterstitialAd(HouseAdNetwork& network, std::string unitId);
    void loadAd(const AdRequest& request) { requestLoad(unitId_, request); }
    void show() { requestShow(); }

private:
    const std::string unitId_;
};

class RewardedVideoAd : public AdUnit {
public:
    explicit RewardedVideoAd(HouseAdNetwork& network) : AdUnit(network, AdKind::RewardedVideo) {}
    void loadAd(const AdRequest& request, const std::string& unitId) { requestLoad(unitId, request); }
    void show() { requestShow(); }

    AdEvent<> onAdStarted;
    // The reward's amount and type, when the video has played to its end.
    AdEvent<double, std::string> onAdRewarded;
};

}  // namespace platform::ads
