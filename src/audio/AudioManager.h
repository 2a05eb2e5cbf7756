// Background music and sound effects for the whole run: one persistent manager with a music source and an
// effect source, the music and sound switches (kept in the store) and a global mute. Clips are the named
// resources "Audio/<name>", loaded on demand. Depends on the engine (core, audio, app) and progress/.
#pragma once

#include <string>

#include "shared/Singleton.h"

namespace platform {
class AudioClip;
class AudioSource;
class Engine;
class GameObject;
}  // namespace platform

class AudioManager : public Singleton<AudioManager> {
public:
    static constexpr const char* MISSING_CLIP_LINE = "Cant find the clip,please check the audioName.";

    // Makes the persistent "AudioManager" object with the manager and its two sources. The run-at-load hook
    // calls it once, after the first scene is built and before its first frame.
    static void InitializeAudioManager(platform::Engine& engine);

    // Starts `audioName` on the music source, unless the global mute is set or that track is already
    // loaded (it then keeps playing where it is). A missing clip is reported and leaves the music silent.
    void PlayAudioBG(const std::string& audioName, bool isLoop, float volume);
    // Plays `audioName` once on the effect source at `volume`, over any effect still sounding.
    void PlayAudioEffect(const std::string& audioName, float volume);

    // Each switch changes its source and its stored setting together.
    void MuteBG();
    void RepalyBG();
    void MuteEffect();
    void ReplayEffect();
    void MuteAll();
    void ReplayAudio();

    bool isBGMute() const;
    bool isEffectMute() const;

    platform::GameObject* audioManager = nullptr;
    platform::AudioSource* audioBG = nullptr;
    platform::AudioSource* audioEffect = nullptr;
    bool isGlobalMute = false;

protected:
    void start() override;
    void onApplicationQuit() override;

private:
    std::shared_ptr<platform::AudioClip> loadClip(const std::string& audioName, bool stream);
};
