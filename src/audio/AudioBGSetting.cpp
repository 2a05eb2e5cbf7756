/*
 * Gives the shared switch button the music getter, mute query, on action and off action.
 */
#include "audio/AudioBGSetting.h"

#include "audio/AudioManager.h"
#include "progress/GameDataManager.h"

AudioBGSetting::AudioBGSetting()
    : AudioSwitchButton({&GameDataManager::getGameMusic, &AudioManager::isBGMute, &AudioManager::RepalyBG,
                         &AudioManager::MuteBG}) {}
