// The play screen playing a sound on the audio manager itself instead of through PlayServices.
#include "audio/AudioManager.h"

void playWinSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudioEffect("win", 1.0f);
}

int main() { return 0; }
