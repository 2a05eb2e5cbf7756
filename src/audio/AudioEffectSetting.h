// The sound switch button: shows whether the sound effects are on and flips them when clicked.
// Depends on audio/ and progress/.
#pragma once

#include "audio/AudioSwitchButton.h"

class AudioEffectSetting : public AudioSwitchButton {
public:
    AudioEffectSetting();

    // The button's click handler.
    void OnEffectSettingClick() { flip(); }
};
