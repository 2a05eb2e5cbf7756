/*
 * Keeps a button's icon in step with one audio switch, reached through the member pointers in
 * switch_: start() reads the stored setting, flip() the live mute flag.
 */
#include "audio/AudioSwitchButton.h"

#include "audio/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "progress/GameDataManager.h"

void AudioSwitchButton::start() {
    btnImg = gameObject().getComponent<platform::Image>();
    // An on switch is left undrawn, so shownIcon() stays -1 until the first flip.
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

void AudioSwitchButton::showIcon(int index) {
    shownIcon_ = index;
    const auto i = static_cast<std::size_t>(index);
    if (!btnImg || !Icons[i]) return;
    btnImg->setSprite(Icons[i], IconNames[i].empty() ? btnImg->picture() : IconNames[i]);
}
