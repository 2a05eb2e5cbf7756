// The advertising service the game calls: a banner from start-up, interstitials at every third occasion and
// rewarded videos for hints, over the house ad network. Its object survives scene switches, so the
// occasion count does too.
//
// Threads: the network raises its events on its own thread, and the handlers run there. They only log,
// call the network and replace this manager's ad objects and stored requests (under adsMutex_); what the
// game must see (the ads shown, for the run summary) crosses to the main thread through an inbox that
// update() empties. Requests built on the network's thread use the consent flag as the main thread last
// read it.
// Depends on platform/services and progress/.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/services/AdRequest.h"
#include "shared/GameState.h"

namespace platform::ads {
class BannerView;
class HouseAdNetwork;
class InterstitialAd;
class RewardedVideoAd;
}  // namespace platform::ads

class AdsManager : public platform::Component {
public:
    // The remembered manager, else the first one in the loaded scenes, else null.
    static AdsManager* Instance();

    std::string adMobAppID;
    std::string videoAdMobId;
    // Interstitial occasions since the last one shown; the play screen reads and writes it.
    int shownumber = 0;

    void InitializeAds();
    void RequestInterstitial();
    void RequestRewardedVideo();
    void RequestBanner();

    // One more occasion; the third shows an interstitial and starts counting again.
    void ShowInterstitial();
    // Shows the interstitial when it is loaded, else loads it again.
    void ShowAdMob();
    bool GetRewardAvailable() const { return isVideoAvaiable(); }
    bool isVideoAvaiable() const;
    void ShowVideoReward();
    // Shows the video when one is ready (despite its name).
    void IsVideoRewardAvailable();
    void AdMobShowVideo();
    void ShowBanner();

    // --- Seen on the main thread -----------------------------------------------------------------
    int interstitialsShown() const { return interstitialsShown_; }
    int rewardedShown() const { return rewardedShown_; }
    // The "npa" extra of the last request built; empty when it carried none, nullopt before any.
    std::optional<std::string> lastNpa() const;
    std::shared_ptr<platform::ads::InterstitialAd> interstitial() const;
    std::shared_ptr<platform::ads::BannerView> banner() const;

protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    // What handlers reach the manager through; empty once it is gone (the network may outlive it).
    struct Link {
        std::mutex mutex;
        AdsManager* owner = nullptr;
    };
    enum class Note { InterstitialOpened, VideoOpened };

    template <class Fn>
    static auto viaLink(Fn fn);
    platform::ads::AdRequest buildRequest();
    void attachVideoHandlers(platform::ads::RewardedVideoAd& video);
    void post(Note note);
    void readConsent();

    static inline EngineOwned<AdsManager*> instance_;
    // Each engine's own (its network's video reaches its manager only), made at its first use.
    static std::shared_ptr<Link>& link();
    static inline EngineOwned<std::shared_ptr<Link>> link_;

    mutable std::mutex adsMutex_;
    std::shared_ptr<platform::ads::BannerView> bannerView;
    std::shared_ptr<platform::ads::InterstitialAd> interstitialAdMob;
    platform::ads::RewardedVideoAd* rewardBasedAdMobVideo = nullptr;
    platform::ads::AdRequest requestAdMobInterstitial;
    platform::ads::AdRequest AdMobVideoRequest;
    platform::ads::AdRequest request;
    std::optional<std::string> lastNpa_;
    std::string bannerUnitId_;
    std::string interstitialUnitId_;
    std::string consentKey_;
    platform::ads::HouseAdNetwork* network_ = nullptr;

    std::atomic<bool> personalised_{false};
    std::mutex inboxMutex_;
    std::vector<Note> inbox_;
    int interstitialsShown_ = 0;
    int rewardedShown_ = 0;
};
