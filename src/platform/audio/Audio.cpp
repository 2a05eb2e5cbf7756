/*
 * Plays clips through SDL2_mixer: one stream for music, and a set of mixer channels for decoded
 * clips. play records owner, volume scale, start time and length; advance then moves the clock
 * each frame and halts whatever has outlived its length. Entry i of channels_ describes mixer
 * channel i, so both must have the same size. Without a device channels_ stays empty and play
 * returns -1. clips_ holds clips weakly, so callers decide how long they live.
 */
#include "platform/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/LogChannel.h"

namespace platform {
namespace {

constexpr int kInitialChannels = 16;  // music, effects and a few overlapping one-shots
constexpr int kMaxChannels = 64;

// Maps 0..1 to the mixer's 0..128, so 0.5 gives 64; values outside the range are clamped first.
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
    // Sized by what the mixer reports it allocated, not by what was asked for.
    if (device_) channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)));
}

Audio::~Audio() {
    if (!device_) return;
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    // Clips may outlive this object. release clears their pointers, so their own destructors later
    // have nothing to free in a closed mixer.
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
        // Copied before the shutdown calls, which could overwrite the library's error text.
        const std::string reason = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return silent(reason.c_str());
    }
    // make_unique cannot reach the private constructor.
    return std::unique_ptr<Audio>(new Audio(true));
}

std::shared_ptr<AudioClip> Audio::loadClip(const std::filesystem::path& path) { return load(path, false); }

std::shared_ptr<AudioClip> Audio::loadStream(const std::filesystem::path& path) { return load(path, true); }

// Clips with samples are remembered, so the destructor can free them while the mixer is still open.
std::shared_ptr<AudioClip> Audio::load(const std::filesystem::path& path, bool stream) {
    std::error_code ec;
    // Checked before the device, so a missing file fails the same way with and without sound.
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
    // Dropped at each load, so the list does not keep growing with clips long gone.
    std::erase_if(clips_, [](const std::weak_ptr<AudioClip>& w) { return w.expired(); });
    if (clip->hasSamples()) clips_.push_back(clip);
    return clip;
}

// --- Playback ---------------------------------------------------------------------------------

void Audio::onInstalled(Engine& engine) {
    // Registered with this object as owner, so the engine removes the call together with the
    // subsystem.
    engine.addPhaseCall(Phase::BeforeFrameCalls, *this, [this, &engine] { advance(engine.time().deltaTime); });
}

void Audio::advance(double seconds) {
    clock_ += seconds;
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        if (!channels_[i].owner || !over(channels_[i])) continue;
        Mix_HaltChannel(static_cast<int>(i));
        channels_[i].owner = nullptr;
    }
    if (stream_.owner && over(stream_)) {
        Mix_HaltMusic();
        stream_.owner = nullptr;
    }
}

bool Audio::over(const Channel& channel) const {
    // A clip started at 2.0 with length 1.5 is over once the clock reaches 3.5. Length 0 means
    // unknown, and the clock then never ends it.
    return !channel.loop && channel.length > 0.0 && clock_ - channel.startedAt >= channel.length;
}

double Audio::lengthOf(const AudioClip& clip) const {
    // The mixer answers -1 when it cannot tell; that becomes 0, the value over treats as unknown.
    if (clip.music_) return std::max(0.0, Mix_MusicDuration(clip.music_));
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    if (!clip.chunk_ || Mix_QuerySpec(&frequency, &format, &channels) == 0) return 0.0;
    // Samples are held in the device's format: 16-bit stereo makes 4 bytes per frame, so 176400
    // bytes at 44100 Hz last one second.
    const int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    if (frequency <= 0 || bytesPerFrame <= 0) return 0.0;
    return static_cast<double>(clip.chunk_->alen) / bytesPerFrame / frequency;
}

// Returns the first channel idle in the mixer, whoever owned it last, and doubles the set when all
// are busy: 16, 32, 64, then -1.
int Audio::freeChannel() {
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (!Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
    if (channels_.size() >= kMaxChannels) return -1;
    const std::size_t first = channels_.size();
    channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(first * 2))));
    // The old size is the index of the first new channel: growing from 16 to 32 returns 16.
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
    // Overwriting the record cuts off the previous owner, whose old handle no longer passes owns.
    // The scale is kept so setVolume can apply it again.
    channels_[static_cast<std::size_t>(channel)] = {owner, scale, clock_, lengthOf(clip), loop};
    Mix_Volume(channel, mixerVolume(sourceVolume * scale));
    // Here the count is of extra repeats, so 0 plays once; Mix_PlayMusic counts whole plays and
    // takes 1 for the same.
    if (Mix_PlayChannel(channel, clip.chunk_, loop ? -1 : 0) < 0) {
        log::error("AUDIO", clip.name() + ": " + Mix_GetError());
        channels_[static_cast<std::size_t>(channel)].owner = nullptr;
        return -1;
    }
    return channel;
}

int Audio::playStream(const void* owner, const AudioClip& clip, bool loop, float sourceVolume, float scale) {
    Mix_HaltMusic();
    stream_ = {owner, scale, clock_, lengthOf(clip), loop};
    Mix_VolumeMusic(mixerVolume(sourceVolume * scale));
    if (Mix_PlayMusic(clip.music_, loop ? -1 : 1) < 0) {
        log::error("AUDIO", clip.name() + ": " + Mix_GetError());
        stream_.owner = nullptr;
        return -1;
    }
    return kStreamChannel;
}

bool Audio::owns(const void* owner, int channel) const {
    // An idle stream has a null owner, so a null caller must not match it.
    if (channel == kStreamChannel) return owner && stream_.owner == owner;
    return channel >= 0 && static_cast<std::size_t>(channel) < channels_.size() &&
           channels_[static_cast<std::size_t>(channel)].owner == owner;
}

bool Audio::isPlaying(const void* owner, int channel) const {
    if (!device_ || !owns(owner, channel)) return false;
    // Both must hold: the record says whose channel it is, the mixer whether it still sounds.
    return channel == kStreamChannel ? Mix_PlayingMusic() != 0 : Mix_Playing(channel) != 0;
}

double Audio::streamPosition(const void* owner, const AudioClip& clip) const {
    if (!isPlaying(owner, kStreamChannel) || !clip.music_) return 0.0;
    const double played = clock_ - stream_.startedAt;
    // Wraps a looping stream: 130 seconds into a 60-second clip gives 10.
    return stream_.loop && stream_.length > 0.0 ? std::fmod(played, stream_.length) : played;
}

// Starts again from each channel's stored scale, so repeated calls do not compound: source 0.5 at
// scale 0.5 is always 0.25.
void Audio::setVolume(const void* owner, float sourceVolume) {
    if (owner && stream_.owner == owner) Mix_VolumeMusic(mixerVolume(sourceVolume * stream_.scale));
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].owner == owner)
            Mix_Volume(static_cast<int>(i), mixerVolume(sourceVolume * channels_[i].scale));
}

void Audio::stop(const void* owner, int channel) {
    // A stale handle stops nothing once its channel belongs to another owner.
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
