// Background music and sound effects of the game. For now the effects the play scene triggers,
// played once each from "Audio/<name>"; the switches and music arrive with the audio work.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "gameplay/Singleton.h"

namespace platform {
class AudioClip;
class AudioSource;
}  // namespace platform

class AudioManager : public Singleton<AudioManager> {
public:
    void PlayAudioEffect(const std::string& name, float volume);

protected:
    void awake() override;

private:
    std::shared_ptr<platform::AudioClip> clip(const std::string& name);

    platform::AudioSource* effects_ = nullptr;
    std::map<std::string, std::shared_ptr<platform::AudioClip>> clips_;
};
