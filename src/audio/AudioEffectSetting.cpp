/*
 * Gives the shared switch button the sound getter, mute query, on action and off action.
 */
#include "audio/AudioEffectSetting.h"

#include "audio/AudioManager.h"
#include "progress/GameDataManager.h"

AudioEffectSetting::AudioEffectSetting()
    : AudioSwitchButton({&GameDataManager::getGameSound, &AudioManager::isEffectMute,
                         &AudioManager::ReplayEffect, &AudioManager::MuteEffect}) {}
