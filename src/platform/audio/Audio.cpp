#include "platform/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/LogChannel.h"

namespace platform {
namespace {

constexpr int kInitialChannels = 16;  // music, effects and a few overlapping one-shots
constexpr int kMaxChannels = 64;

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

std::shared_ptr<AudioClip> failed(const std::filesystem::path& path, const std::string& reason) {
    log::error("AUDIO", path.string() + ": " + reason);
    return nullptr;
}

}  // namespace

Audio::Audio() = default;

Audio::Audio(bool device) : device_(device) {
    if (device_) channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)));
}

Audio::~Audio() {
    if (!device_) return;
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (const auto& weak : clips_)
        if (auto clip = weak.lock()) clip->release();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<Audio> Audio::open() {
    // A machine without sound is normal (servers, muted kiosks): an information line, not an error.
    auto silent = [](const char* reason) {
        log::info("AUDIO", std::string("no device (") + reason + "), running silent");
        return std::make_unique<Audio>();
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return silent(SDL_GetError());
    Mix_Init(MIX_INIT_OGG);  // without it WAV still works; an OGG then fails to load with its own line
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        const std::string reason = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return silent(reason.c_str());
    }
    return std::unique_ptr<Audio>(new Audio(true));
}

std::shared_ptr<AudioClip> Audio::loadClip(const std::filesystem::path& path) { return load(path, false); }

std::shared_ptr<AudioClip> Audio::loadStream(const std::filesystem::path& path) { return load(path, true); }

// Clips with samples are remembered, so the destructor can free them while the mixer is still open.
std::shared_ptr<AudioClip> Audio::load(const std::filesystem::path& path, bool stream) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return failed(path, "no such file");
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    if (device_) {
        if (stream)
            music = Mix_LoadMUS(path.string().c_str());
        else
            chunk = Mix_LoadWAV(path.string().c_str());
        if (!chunk && !music) return failed(path, Mix_GetError());
    }
    std::shared_ptr<AudioClip> clip(new AudioClip(path.stem().string(), chunk, music, stream));
    std::erase_if(clips_, [](const std::weak_ptr<AudioClip>& w) { return w.expired(); });
    if (clip->hasSamples()) clips_.push_back(clip);
    return clip;
}

// --- Playback ---------------------------------------------------------------------------------

int Audio::freeChannel() {
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (!Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
    if (channels_.size() >= kMaxChannels) return -1;
    const std::size_t first = channels_.size();
    channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(first * 2))));
    return channels_.size() > first ? static_cast<int>(first) : -1;
}

int Audio::play(const void* owner, const AudioClip& clip, bool loop, float sourceVolume, float scale) {
    if (!device_ || !clip.hasSamples()) return -1;
    if (clip.music_) return playStream(owner, clip, loop, sourceVolume, scale);
    const int channel = freeChannel();
    if (channel < 0) {
        log::error("AUDIO", clip.name() + ": every channel is busy, not played");
        return -1;
    }
    channels_[static_cast<std::size_t>(channel)] = {owner, scale};
    Mix_Volume(channel, mixerVolume(sourceVolume * scale));
    if (Mix_PlayChannel(channel, clip.chunk_, loop ? -1 : 0) < 0) {
        log::error("AUDIO", clip.name() + ": " + Mix_GetError());
        channels_[static_cast<std::size_t>(channel)].owner = nullptr;
        return -1;
    }
    return channel;
}

int Audio::playStream(const void* owner, const AudioClip& clip, bool loop, float sourceVolume, float scale) {
    Mix_HaltMusic();
    stream_ = {owner, scale};
    Mix_VolumeMusic(mixerVolume(sourceVolume * scale));
    if (Mix_PlayMusic(clip.music_, loop ? -1 : 1) < 0) {
        log::error("AUDIO", clip.name() + ": " + Mix_GetError());
        stream_.owner = nullptr;
        return -1;
    }
    return kStreamChannel;
}

bool Audio::owns(const void* owner, int channel) const {
    if (channel == kStreamChannel) return owner && stream_.owner == owner;
    return channel >= 0 && static_cast<std::size_t>(channel) < channels_.size() &&
           channels_[static_cast<std::size_t>(channel)].owner == owner;
}

bool Audio::isPlaying(const void* owner, int channel) const {
    if (!device_ || !owns(owner, channel)) return false;
    return channel == kStreamChannel ? Mix_PlayingMusic() != 0 : Mix_Playing(channel) != 0;
}

double Audio::streamPosition(const void* owner, const AudioClip& clip) const {
    if (!isPlaying(owner, kStreamChannel) || !clip.music_) return 0.0;
    return std::max(0.0, Mix_GetMusicPosition(clip.music_));
}

void Audio::setVolume(const void* owner, float sourceVolume) {
    if (owner && stream_.owner == owner) Mix_VolumeMusic(mixerVolume(sourceVolume * stream_.scale));
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].owner == owner)
            Mix_Volume(static_cast<int>(i), mixerVolume(sourceVolume * channels_[i].scale));
}

void Audio::stop(const void* owner, int channel) {
    if (!owns(owner, channel)) return;
    if (channel == kStreamChannel) {
        Mix_HaltMusic();
        stream_.owner = nullptr;
        return;
    }
    Mix_HaltChannel(channel);
    channels_[static_cast<std::size_t>(channel)].owner = nullptr;
}

void Audio::stopAll(const void* owner) {
    stop(owner, kStreamChannel);
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].owner == owner) stop(owner, static_cast<int>(i));
}

}  // namespace platform
