// The house network's ads on screen: a full-screen interstitial whose close button appears after a short
// delay, a rewarded video played as a countdown that earns its reward at the end and may be dismissed at any
// time, and the banner strip at the bottom. Each advertises one of the game's chapters with its picture.
// One persistent object (built by the scenes at start-up) that the network presents through; timing
// follows game time.
// Depends on platform/services and the UI toolkit.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/services/AdPresenter.h"

namespace platform {
class GameObject;
class Image;
class Sprite;
class Text;
namespace ads {
class HouseAdNetwork;
}
}  // namespace platform

// One chapter's house ad.
struct HouseAdCreative {
    int chapter = 1;
    std::shared_ptr<platform::Sprite> picture;  // null: the panel shows its title only
};

class HouseAdScreens : public platform::Component, public platform::ads::AdPresenter {
public:
    static constexpr float kCloseDelay = 2.0f;
    static constexpr float kVideoLength = 5.0f;

    struct Panel {
        platform::GameObject* root = nullptr;
        platform::Image* picture = nullptr;
        platform::Text* title = nullptr;
        platform::Text* status = nullptr;  // the countdown of a video
        platform::GameObject* close = nullptr;
        platform::Text* closeLabel = nullptr;
    };
    Panel interstitial;
    Panel video;
    Panel banner;
    std::vector<HouseAdCreative> creatives;

    void presentFullScreen(const platform::ads::Presentation& presentation) override;
    void presentBanner(const platform::ads::Presentation& presentation, platform::ads::AdSize size,
                       platform::ads::AdPosition position) override;

    // Bound to the close buttons of the two full-screen panels.
    void closeInterstitial();
    void closeVideo();

    bool interstitialOpen() const;
    bool videoOpen() const;
    bool bannerShown() const;
    // The chapter the last presented ad advertised; 0 before any.
    int lastChapter() const { return lastChapter_; }

protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    void fill(Panel& panel, int creative);
    std::optional<int> creativeOfNextChapter() const;
    platform::ads::HouseAdNetwork* network() const;

    int interstitialToken_ = 0;
    int videoToken_ = 0;
    float interstitialTime_ = 0.0f;
    float videoTime_ = 0.0f;
    bool rewarded_ = false;
    int lastChapter_ = 0;
    int bannerCreative_ = 0;
    platform::Handle<platform::GameObject> sceneMarker_;
};
