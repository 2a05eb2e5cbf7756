// The music switch button: shows whether the music is on and flips it when clicked.
// Depends on audio/ and progress/.
#pragma once

#include "audio/AudioSwitchButton.h"

class AudioBGSetting : public AudioSwitchButton {
public:
    AudioBGSetting();

    // The button's click handler.
    void OnBGSettingClick() { flip(); }
};
