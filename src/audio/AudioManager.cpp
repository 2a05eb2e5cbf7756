/*
 * Plays the background music and the short effects through two sources on one persistent object,
 * and keeps their mute state in step with the stored switches. InitializeAudioManager() builds the
 * object and its sources; start() then applies the stored switches and starts the music. The mute
 * methods change a source and its stored switch together, while isGlobalMute blocks new playback
 * altogether.
 */
#include "audio/AudioManager.h"

#include "platform/app/Resources.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "progress/GameDataManager.h"
#include "progress/Log.h"
#include "progress/UIConst.h"

namespace {

constexpr const char* kBackground = "background";

void storeStartPage(platform::Engine& engine) { engine.prefs().setInt(UIConst::LOAD_STARTSCENE_MODE, 0); }

}  // namespace

// Both sources must be set before start() runs, because it uses them without a null test.
void AudioManager::InitializeAudioManager(platform::Engine& engine) {
    platform::GameObject& object = engine.createObject("AudioManager");
    AudioManager& manager = object.addComponent<AudioManager>();
    manager.audioBG = &object.addComponent<platform::AudioSource>();
    manager.audioEffect = &object.addComponent<platform::AudioSource>();
    object.setPersistent(true);
    manager.audioManager = &object;
}

void AudioManager::start() {
    storeStartPage(engine());
    // Cleared before PlayAudioBG() below, which would return at once while it is set.
    isGlobalMute = false;
    // The stored switches apply before the music starts: music that is off must not sound for a moment.
    audioBG->setMute(!GameDataManager::instance().getGameMusic());
    audioEffect->setMute(!GameDataManager::instance().getGameSound());
    PlayAudioBG(kBackground, true, 1.0f);
}

void AudioManager::onApplicationQuit() { storeStartPage(engine()); }

// Returns null, after logging a line, both when no .ogg or .wav is found and when loading fails.
// Music is streamed; effects are loaded as clips.
std::shared_ptr<platform::AudioClip> AudioManager::loadClip(const std::string& audioName, bool stream) {
    std::shared_ptr<platform::AudioClip> clip;
    if (auto path = engine().resources().find("Audio/" + audioName, {".ogg", ".wav"}))
        clip = stream ? engine().audio().loadStream(*path) : engine().audio().loadClip(*path);
    if (!clip) Log::e(MISSING_CLIP_LINE);
    return clip;
}

void AudioManager::PlayAudioBG(const std::string& audioName, bool isLoop, float volume) {
    if (isGlobalMute) return;
    // Asking for the track already set lets it play on without a restart; the loop and volume
    // arguments are then ignored.
    if (audioBG->clip() && audioBG->clip()->name() == audioName) return;
    audioBG->setClip(loadClip(audioName, true));
    audioBG->setLoop(isLoop);
    audioBG->setVolume(volume);
    audioBG->play();
}

// Loaded at every call, with no cache: effects are short, and a clip lives only while it sounds.
void AudioManager::PlayAudioEffect(const std::string& audioName, float volume) {
    if (isGlobalMute) return;
    auto clip = loadClip(audioName, false);
    audioEffect->setVolume(volume);
    audioEffect->playOneShot(std::move(clip));
}

// The source is muted, not stopped, so RepalyBG() only lifts the mute and needs no reload.
void AudioManager::MuteBG() {
    audioBG->setMute(true);
    GameDataManager::instance().setGameMusic(false);
}

void AudioManager::RepalyBG() {
    audioBG->setMute(false);
    GameDataManager::instance().setGameMusic(true);
}

void AudioManager::MuteEffect() {
    audioEffect->setMute(true);
    GameDataManager::instance().setGameSound(false);
}

void AudioManager::ReplayEffect() {
    audioEffect->setMute(false);
    GameDataManager::instance().setGameSound(true);
}

// Beyond muting both sources, this makes later play requests return early; they are dropped, not
// queued for ReplayAudio().
void AudioManager::MuteAll() {
    isGlobalMute = true;
    MuteBG();
    MuteEffect();
}

// Stores both switches as on, whatever they were before MuteAll().
void AudioManager::ReplayAudio() {
    isGlobalMute = false;
    RepalyBG();
    ReplayEffect();
}

bool AudioManager::isBGMute() const { return audioBG->mute(); }

bool AudioManager::isEffectMute() const { return audioEffect->mute(); }
