/*
 * Keeps one banner, one interstitial and one rewarded video supplied with requests, and counts how
 * often the last two open. awake() registers the manager, reads its ids and starts all three
 * loads; from then on the network's events drive the reloads. Each ad object and its last request
 * are stored under adsMutex_, so that a handler on the network's thread can load again what the
 * main thread set up. A handler runs with the link's mutex held and may then take adsMutex_ or
 * inboxMutex_, so code holding either of those must not lock the link.
 */
#include "services/AdsManager.h"

#include <sstream>

#include "platform/app/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogChannel.h"
#include "platform/services/HouseAdNetwork.h"
#include "platform/store/PreferenceStore.h"
#include "services/ServiceSettings.h"

namespace {

// The ad wrapper writes its untagged lines to the log channel directly.
void info(std::string_view line) { platform::log::info({}, line); }

using namespace platform::ads;

// Stream formatting drops trailing zeros: 10.0 is logged as "10", where std::to_string would give
// "10.000000".
std::string amountText(double amount) {
    std::ostringstream out;
    out << amount;
    return out.str();
}

}  // namespace

AdsManager* AdsManager::Instance() {
    if (instance_ && !instance_->destroyed()) return instance_;
    instance_ = nullptr;
    if (platform::Engine* e = platform::Engine::current()) instance_ = e->findObjectOfType<AdsManager>(true);
    return instance_;
}

void AdsManager::awake() {
    gameObject().setName("AdsManager");
    gameObject().setPersistent(true);
    instance_ = this;
    {
        // The owner is set before InitializeAds() starts the first loads; an event arriving
        // earlier would find no owner and be dropped.
        std::lock_guard lock(link()->mutex);
        link()->owner = this;
    }
    const ServiceSettings settings = ServiceSettings::read(engine().resources());
    adMobAppID = settings.adMobAppID;
    videoAdMobId = settings.videoAdMobId;
    bannerUnitId_ = settings.bannerUnitId;
    interstitialUnitId_ = settings.interstitialUnitId;
    // GDPRManager stores the player's choice under a key made from its own Hash, so that Hash and
    // this setting must agree for the choice to reach the ad requests.
    consentKey_ = ServiceSettings::consentKey(settings.consentHash);
    network_ = &engine().subsystem<HouseAdNetwork>();
    InitializeAds();
}

void AdsManager::onDestroy() {
    // A later manager may have registered itself already, so both the instance and the link's
    // owner are cleared only while they still point here. Taking the link's mutex also waits for a
    // handler in progress, which may still be using this object.
    if (instance_ == this) instance_ = nullptr;
    std::lock_guard lock(link()->mutex);
    if (link()->owner == this) link()->owner = nullptr;
}

std::shared_ptr<AdsManager::Link>& AdsManager::link() {
    std::shared_ptr<Link>& held = link_.get();
    if (!held) held = std::make_shared<Link>();
    return held;
}

// Main thread: what the network's thread will use when it builds a request.
void AdsManager::readConsent() { personalised_ = engine().prefs().getInt(consentKey_, 0) == 1; }

// Consent is opt-in: a stored 1 leaves the request plain, while 0 or a missing key adds npa=1. It
// runs on the main thread and, from failure handlers, on the network's thread, which is why it
// reads the atomic flag and not the preferences.
AdRequest AdsManager::buildRequest() {
    AdRequestBuilder builder;
    if (!personalised_) builder.addExtra("npa", "1");
    AdRequest built = builder.build();
    std::lock_guard lock(adsMutex_);
    lastNpa_ = built.extra("npa");
    return built;
}

void AdsManager::InitializeAds() {
    // Read first, so the start-up requests carry the stored choice instead of the flag's initial
    // false.
    readConsent();
    network_->initialize(adMobAppID);
    RequestBanner();
    RewardedVideoAd& video = network_->rewardedVideo();
    {
        // The pointer must be stored before RequestRewardedVideo() below, which loads through it
        // and does nothing while it is null.
        std::lock_guard lock(adsMutex_);
        rewardBasedAdMobVideo = &video;
    }
    // The video is one object for the network: its handlers are attached once.
    if (video.onAdLoaded.size() == 0) attachVideoHandlers(video);
    RequestRewardedVideo();
    RequestInterstitial();
}

// Every handler reaches the manager through the link, so an event that comes after the manager is gone
// (the network outlives it at the end of a run) finds nobody and does nothing.
template <class Fn>
auto AdsManager::viaLink(Fn fn) {
    // The lambda holds its own share of the link, so the mutex outlives the manager. That mutex
    // stays locked while fn runs and is not recursive: a network call made inside a handler must
    // not raise another event on the same thread before it returns.
    return [link = link(), fn](auto... args) {
        std::lock_guard lock(link->mutex);
        if (link->owner) fn(*link->owner, args...);
    };
}

// These handlers name no particular manager. They look up the link's current owner, so a later
// manager in the same engine receives the events without attaching them again.
void AdsManager::attachVideoHandlers(RewardedVideoAd& video) {
    video.onAdLoaded.add(viaLink([](AdsManager&) { info("HandleRewardBasedVideoLoaded event received"); }));
    video.onAdFailedToLoad.add(viaLink([](AdsManager& m, const std::string& message) {
        info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
        // A failed load goes back through buildRequest(), so the new request takes the consent
        // flag as it stands now; the close handler below resends the stored request as it was
        // built.
        m.RequestRewardedVideo();
    }));
    video.onAdOpening.add(viaLink([](AdsManager& m) {
        info("HandleRewardBasedVideoOpened event received");
        m.post(Note::VideoOpened);
    }));
    video.onAdStarted.add(viaLink([](AdsManager&) { info("HandleRewardBasedVideoStarted event received"); }));
    video.onAdRewarded.add(viaLink([](AdsManager&, double amount, const std::string& type) {
        info("HandleRewardBasedVideoRewarded event received for " + amountText(amount) + " " + type);
    }));
    video.onAdClosed.add(viaLink([](AdsManager& m) {
        info("HandleRewardBasedVideoClosed event received");
        AdRequest again;
        RewardedVideoAd* rewarded = nullptr;
        {
            // Both values are copied under the lock and used after it is released, so the main
            // thread does not wait on adsMutex_ while the network starts the load.
            std::lock_guard lock(m.adsMutex_);
            again = m.AdMobVideoRequest;
            rewarded = m.rewardBasedAdMobVideo;
        }
        if (rewarded) rewarded->loadAd(again, m.videoAdMobId);
    }));
    video.onAdLeavingApplication.add(
        viaLink([](AdsManager&) { info("HandleRewardBasedVideoLeftApplication event received"); }));
}

void AdsManager::RequestInterstitial() {
    auto ad = network_->createInterstitial(interstitialUnitId_);
    ad->onAdLoaded.add(viaLink([](AdsManager&) { info("HandleAdLoaded event received"); }));
    ad->onAdFailedToLoad.add(viaLink([](AdsManager&, const std::string& message) {
        info("HandleFailedToReceiveAd event received with message: " + message);
    }));
    ad->onAdOpening.add(viaLink([](AdsManager& m) {
        info("HandleAdOpened event received");
        m.post(Note::InterstitialOpened);
    }));
    ad->onAdClosed.add(viaLink([](AdsManager& m) {
        info("HandleAdClosed event received");
        // The ad is fetched from the manager instead of being captured: an ad whose handler held a
        // shared_ptr to it would own itself and never be freed.
        std::shared_ptr<InterstitialAd> same;
        AdRequest again;
        {
            std::lock_guard lock(m.adsMutex_);
            same = m.interstitialAdMob;
            again = m.requestAdMobInterstitial;
        }
        if (same) same->loadAd(again);
    }));
    ad->onAdLeavingApplication.add(viaLink([](AdsManager&) { info("HandleAdLeftApplication event received"); }));
    const AdRequest built = buildRequest();
    {
        // Stored before loadAd(), so that a handler set off by this load finds the ad and its
        // request in place.
        std::lock_guard lock(adsMutex_);
        interstitialAdMob = ad;
        requestAdMobInterstitial = built;
    }
    ad->loadAd(built);
}

void AdsManager::RequestRewardedVideo() {
    const AdRequest built = buildRequest();
    RewardedVideoAd* video = nullptr;
    {
        std::lock_guard lock(adsMutex_);
        AdMobVideoRequest = built;
        video = rewardBasedAdMobVideo;
    }
    if (video) video->loadAd(built, videoAdMobId);
}

void AdsManager::RequestBanner() {
    auto banner = network_->createBanner(bannerUnitId_, AdSize{320, 50}, AdPosition::Bottom);
    // A weak pointer, because the banner owns this handler and a shared one would keep the banner
    // alive for good.
    std::weak_ptr<BannerView> weak = banner;
    banner->onAdLoaded.add(viaLink([weak](AdsManager&) {
        info("HandleAdLoaded event received");
        if (auto shown = weak.lock()) shown->show();
    }));
    banner->onAdFailedToLoad.add(viaLink([](AdsManager& m, const std::string& message) {
        info("HandleFailedToReceiveAd event received with message: " + message);
        // A failure builds a whole new banner with its own handlers; storing it in bannerView
        // releases the manager's hold on the failed one.
        m.RequestBanner();
    }));
    banner->onAdOpening.add(viaLink([](AdsManager&) { info("HandleAdOpened event received"); }));
    banner->onAdClosed.add(viaLink([](AdsManager&) { info("HandleAdClosed event received"); }));
    banner->onAdLeavingApplication.add(viaLink([](AdsManager&) { info("HandleAdLeftApplication event received"); }));
    const AdRequest built = buildRequest();
    {
        std::lock_guard lock(adsMutex_);
        bannerView = banner;
        request = built;
    }
    banner->loadAd(built);
    banner->show();
}

void AdsManager::ShowInterstitial() {
    ++shownumber;
    // From 0, the first two calls leave the count at 1 and 2 and return; the third reaches 3,
    // calls ShowAdMob() and resets to 0, even if the ad was not loaded and was merely requested
    // again.
    if (shownumber <= 2) return;
    ShowAdMob();
    shownumber = 0;
}

void AdsManager::ShowAdMob() {
    const std::shared_ptr<InterstitialAd> ad = interstitial();
    if (!ad) return;
    if (ad->isLoaded()) {
        ad->show();
        info("Show Inter Ad............");
        return;
    }
    AdRequest again;
    {
        std::lock_guard lock(adsMutex_);
        again = requestAdMobInterstitial;
    }
    ad->loadAd(again);
}

bool AdsManager::isVideoAvaiable() const {
    std::lock_guard lock(adsMutex_);
    return rewardBasedAdMobVideo && rewardBasedAdMobVideo->isLoaded();
}

void AdsManager::ShowVideoReward() {
    if (!isVideoAvaiable()) return;
    AdMobShowVideo();
    info("video ad show.............................");
}

void AdsManager::IsVideoRewardAvailable() {
    if (isVideoAvaiable()) ShowVideoReward();
}

// Makes no readiness check of its own; ShowVideoReward() does that before calling it.
void AdsManager::AdMobShowVideo() {
    RewardedVideoAd* video = nullptr;
    {
        std::lock_guard lock(adsMutex_);
        video = rewardBasedAdMobVideo;
    }
    if (video) video->show();
}

void AdsManager::ShowBanner() {
    if (const auto shown = banner()) shown->show();
    info("show banner now............");
}

std::optional<std::string> AdsManager::lastNpa() const {
    std::lock_guard lock(adsMutex_);
    return lastNpa_;
}

std::shared_ptr<InterstitialAd> AdsManager::interstitial() const {
    std::lock_guard lock(adsMutex_);
    return interstitialAdMob;
}

std::shared_ptr<BannerView> AdsManager::banner() const {
    std::lock_guard lock(adsMutex_);
    return bannerView;
}

void AdsManager::post(Note note) {
    std::lock_guard lock(inboxMutex_);
    inbox_.push_back(note);
}

void AdsManager::update() {
    // Repeated each frame, so a choice made in the consent dialog reaches the next request built,
    // on either thread.
    readConsent();
    std::vector<Note> notes;
    {
        std::lock_guard lock(inboxMutex_);
        // Swapping empties the inbox in one short step, so the network's thread hardly waits. The
        // counters are changed on the main thread alone and need no lock: two InterstitialOpened
        // notes and one VideoOpened add 2 and 1.
        notes.swap(inbox_);
    }
    for (Note note : notes) ++(note == Note::InterstitialOpened ? interstitialsShown_ : rewardedShown_);
}
