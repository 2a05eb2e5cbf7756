// What the play screen asks of the screens above it: a sound, the advertising occasions, the level the
// demo list opened. The play screen owns this and knows no more of them; the scenes install the one that
// answers. Without it a run stays silent and without ads, and plays the stored level.
#pragma once

#include <string>

#include "platform/core/Subsystem.h"

class PlayServices : public platform::Subsystem {
public:
    virtual void PlayAudioEffect(const std::string& audioName, float volume) = 0;
    // One more interstitial occasion (every third shows one).
    virtual void ShowInterstitial() = 0;
    virtual bool GetRewardAvailable() = 0;
    virtual void ShowVideoReward() = 0;
    // The demo list's level by name ("Level_12"); empty when the stored level plays.
    virtual std::string targetLevelName() = 0;
};
