// What the music and the sound switch buttons share: the icon pair, the look taken from the store when
// first active, and a click that flips one switch of the audio manager. Depends on the engine and audio/.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/core/Component.h"

class AudioManager;
class GameDataManager;

namespace platform {
class Image;
class Sprite;
}  // namespace platform

class AudioSwitchButton : public platform::Component {
public:
    // Element 0 shows the switch as on, element 1 as off. IconNames name them for tools (the image's
    // picture); an empty name keeps the picture name the image has.
    std::array<std::shared_ptr<platform::Sprite>, 2> Icons;
    std::array<std::string, 2> IconNames;
    // The button's image, taken from the same object when first active.
    platform::Image* btnImg = nullptr;

    // The element of Icons on show; -1 while the button keeps the look it has in the scene.
    int shownIcon() const { return shownIcon_; }

protected:
    // One switch of the manager: its stored setting, its mute flag and its two operations.
    struct Switch {
        bool (GameDataManager::*stored)() const;
        bool (AudioManager::*muted)() const;
        void (AudioManager::*turnOn)();
        void (AudioManager::*turnOff)();
    };

    explicit AudioSwitchButton(const Switch& which) : switch_(which) {}

    void start() override;
    // Flips the switch and shows its new state; nothing without an audio manager.
    void flip();

private:
    void showIcon(int index);

    Switch switch_;
    int shownIcon_ = -1;
};
