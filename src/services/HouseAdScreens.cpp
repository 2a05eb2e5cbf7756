#include "services/HouseAdScreens.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/HouseAdNetwork.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/GameDataManager.h"

namespace {

bool shows(const platform::GameObject* o) { return o && o->activeSelf(); }

void setActive(platform::GameObject* o, bool active) {
    if (o) o->setActive(active);
}

void setText(platform::Text* text, const std::string& value) {
    if (text) text->setText(value);
}

}  // namespace

void HouseAdScreens::awake() {
    gameObject().setPersistent(true);
    if (auto* n = network()) n->setPresenter(this);
}

void HouseAdScreens::onDestroy() {
    // Unregisters, so that the network does not go on presenting to an object that is gone.
    if (auto* n = network()) n->setPresenter(nullptr);
}

// May give null, so each caller tests the result before using it.
platform::ads::HouseAdNetwork* HouseAdScreens::network() const {
    return engine().findSubsystem<platform::ads::HouseAdNetwork>();
}

void HouseAdScreens::fill(Panel& panel, int creative) {
    if (creatives.empty()) return;
    // The remainder wraps any creative number into the list: with 3 creatives, number 7 picks
    // index 1. An empty list has returned above, which also avoids a division by zero.
    const HouseAdCreative& ad = creatives[static_cast<std::size_t>(creative) % creatives.size()];
    lastChapter_ = ad.chapter;
    if (panel.picture) {
        panel.picture->setSprite(ad.picture, ad.picture ? "chapter " + std::to_string(ad.chapter) : "");
        setActive(&panel.picture->gameObject(), ad.picture != nullptr);
    }
    setText(panel.title, "Chapter " + std::to_string(ad.chapter) + " is waiting");
}

void HouseAdScreens::presentFullScreen(const platform::ads::Presentation& p) {
    if (p.kind == platform::ads::AdKind::RewardedVideo) {
        // A second show while one plays ends the first as a dismissal, so the network hears every close.
        if (videoToken_) closeVideo();
        fill(video, p.creative);
        videoToken_ = p.token;
        videoTime_ = 0.0f;
        rewarded_ = false;
        setText(video.status, "Reward in " + std::to_string(static_cast<int>(kVideoLength)));
        setText(video.closeLabel, "Skip");
        setActive(video.root, true);
        return;
    }
    // As with the video, an interstitial still open is closed first, so its token is reported
    // before the new one replaces it.
    if (interstitialToken_) closeInterstitial();
    fill(interstitial, p.creative);
    interstitialToken_ = p.token;
    interstitialTime_ = 0.0f;
    // The button may still be active from the last presentation; update() brings it back after
    // kCloseDelay seconds.
    setActive(interstitial.close, false);
    setActive(interstitial.root, true);
}

// The banner points the player onward: at the first chapter with a level still unsolved, when its picture
// is one of the creatives; once every chapter is done, at whichever the network picked.
void HouseAdScreens::presentBanner(const platform::ads::Presentation& p, platform::ads::AdSize,
                                   platform::ads::AdPosition) {
    bannerCreative_ = p.creative;
    fill(banner, creativeOfNextChapter().value_or(p.creative));
    setActive(banner.root, true);
}

std::optional<int> HouseAdScreens::creativeOfNextChapter() const {
    const GameDataManager& data = GameDataManager::instance();
    // With every level solved the first unsolved chapter reads as 1, which then has nothing left to solve.
    const int chapter = data.getFirstUnpassChapter();
    if (data.getFirstUnpassLevel(chapter) == 0) return std::nullopt;
    for (std::size_t i = 0; i < creatives.size(); ++i)
        if (creatives[i].chapter == chapter) return static_cast<int>(i);
    return std::nullopt;
}

void HouseAdScreens::closeInterstitial() {
    if (!interstitialToken_) return;
    // The token is copied and the field cleared before the report. A second close then returns at
    // the top, and a presentation opened during the report keeps its own token.
    const int token = interstitialToken_;
    interstitialToken_ = 0;
    setActive(interstitial.root, false);
    if (auto* n = network()) n->presentationClosed(token);
}

// Closing before the countdown ends reports only the close, since the reward is reported from
// update() alone.
void HouseAdScreens::closeVideo() {
    if (!videoToken_) return;
    const int token = videoToken_;
    videoToken_ = 0;
    setActive(video.root, false);
    if (auto* n = network()) n->presentationClosed(token);
}

bool HouseAdScreens::interstitialOpen() const { return interstitialToken_ != 0 && shows(interstitial.root); }
bool HouseAdScreens::videoOpen() const { return videoToken_ != 0 && shows(video.root); }
bool HouseAdScreens::bannerShown() const { return shows(banner.root); }

void HouseAdScreens::update() {
    // Progress changes in play: the banner looks again at each scene load, as a new one would. A marker
    // object of the scene tells when it has ended.
    if (bannerShown() && !sceneMarker_) {
        sceneMarker_ = engine().createObject("BannerSceneMarker");
        fill(banner, creativeOfNextChapter().value_or(bannerCreative_));
    }
    const float dt = engine().time().deltaTime;
    if (interstitialToken_) {
        interstitialTime_ += dt;
        if (interstitialTime_ >= kCloseDelay) setActive(interstitial.close, true);
    }
    if (!videoToken_ || rewarded_) return;
    videoTime_ += dt;
    if (videoTime_ < kVideoLength) {
        setText(video.status, "Reward in " + std::to_string(static_cast<int>(std::ceil(kVideoLength - videoTime_))));
        return;
    }
    rewarded_ = true;
    setText(video.status, "Reward earned");
    setText(video.closeLabel, "Close");
    if (auto* n = network()) n->presentationRewarded(videoToken_);
}
