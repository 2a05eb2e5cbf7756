/*
 * Puts a stateless adapter behind the PlayServices interface, so that the play screen can ask for
 * sounds, adverts and the demo level's name without knowing who answers. The managers are looked
 * up afresh on each call, so they may appear or go after registration; while one is absent, its
 * requests do nothing.
 */
#include "audio/AudioManager.h"
#include "gameplay/PlayServices.h"
#include "platform/core/Engine.h"
#include "scenes/Scenes.h"
#include "services/AdsManager.h"
#include "start/DemoLevel.h"

namespace Scenes {
namespace {

// The play screen's requests, answered by the audio manager, the advertising service and the demo list.
class ScreenServices final : public PlayServices {
public:
    void PlayAudioEffect(const std::string& audioName, float volume) override {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudioEffect(audioName, volume);
    }
    void ShowInterstitial() override {
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
    }
    bool GetRewardAvailable() override {
        AdsManager* ads = AdsManager::Instance();
        // No ads manager counts as no reward, so the caller gets a plain false.
        return ads && ads->GetRewardAvailable();
    }
    void ShowVideoReward() override {
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowVideoReward();
    }
    std::string targetLevelName() override { return Demo::Level::targetLevelName; }
};

}  // namespace

void registerPlayServices(platform::Engine& engine) {
    // Registered under the interface type, so a lookup has to ask for PlayServices.
    engine.setSubsystem<PlayServices>(std::make_unique<ScreenServices>());
}

}  // namespace Scenes
