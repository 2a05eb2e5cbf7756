#include "services/AdsManager.h"

#include "platform/core/Engine.h"
#include "progress/Log.h"

AdsManager* AdsManager::Instance() {
    if (instance_) return instance_;
    if (platform::Engine* e = platform::Engine::current()) instance_ = e->findObjectOfType<AdsManager>(true);
    return instance_;
}

void AdsManager::awake() {
    gameObject().setName("AdsManager");
    gameObject().setPersistent(true);
    instance_ = this;
}

void AdsManager::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void AdsManager::ShowInterstitial() {
    ++shownumber;
    if (shownumber <= 2) return;
    ShowAdMob();
    shownumber = 0;
}

void AdsManager::ShowAdMob() { ++interstitialRequests; }

void AdsManager::ShowVideoReward() {
    if (!isVideoAvaiable()) return;
    ++videosShown_;
    Log::i("video ad show.............................");
}
