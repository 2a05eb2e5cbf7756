#include "audio/AudioSwitchButton.h"

#include "audio/AudioManager.h"
#include "progress/GameDataManager.h"

void AudioSwitchButton::start() {
    if (!(GameDataManager::instance().*switch_.stored)()) showIcon(1);
}

void AudioSwitchButton::flip() {
    AudioManager* manager = AudioManager::Instance();
    if (!manager) return;
    if ((manager->*switch_.muted)()) {
        (manager->*switch_.turnOn)();
        showIcon(0);
    } else {
        (manager->*switch_.turnOff)();
        showIcon(1);
    }
}

void AudioSwitchButton::showIcon(int index) { shownIcon_ = index; }
