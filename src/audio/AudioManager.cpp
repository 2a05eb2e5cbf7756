#include "audio/AudioManager.h"

#include "platform/app/Resources.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

void AudioManager::awake() {
    Singleton<AudioManager>::awake();
    effects_ = &gameObject().addComponent<platform::AudioSource>();
}

std::shared_ptr<platform::AudioClip> AudioManager::clip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    std::shared_ptr<platform::AudioClip> loaded;
    if (auto path = engine().resources().find("Audio/" + name, {".ogg", ".wav"}))
        loaded = engine().audio().loadClip(*path);
    clips_[name] = loaded;
    return loaded;
}

// A missing clip plays nothing; the game goes on.
void AudioManager::PlayAudioEffect(const std::string& name, float volume) {
    if (auto c = clip(name)) effects_->playOneShot(c, volume);
}
