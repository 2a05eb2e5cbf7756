// The advertising service the game calls: interstitials at every third occasion and rewarded videos for
// hints. A local stand-in until an ad network is wired in: no video is ever ready, and the interstitial
// occasions are only counted. Its object survives scene switches, so the count does too.
#pragma once

#include "platform/core/Component.h"

class AdsManager : public platform::Component {
public:
    // The remembered manager, else the first one in the loaded scenes, else null.
    static AdsManager* Instance();

    // Interstitial occasions since the last one shown.
    int shownumber = 0;
    // Interstitials asked for so far (none can be shown here).
    int interstitialRequests = 0;

    // One more occasion; the third shows an interstitial and starts counting again.
    void ShowInterstitial();
    void ShowAdMob();
    bool GetRewardAvailable() const { return isVideoAvaiable(); }
    bool isVideoAvaiable() const { return videoReady_; }
    // Shows the video when one is ready, else nothing.
    void ShowVideoReward();

    // Lets a check play the path of a ready video; the stand-in has none of its own.
    void setVideoReadyForChecks(bool ready) { videoReady_ = ready; }
    int videosShown() const { return videosShown_; }

protected:
    void awake() override;
    void onDestroy() override;

private:
    static inline AdsManager* instance_ = nullptr;
    bool videoReady_ = false;
    int videosShown_ = 0;
};
