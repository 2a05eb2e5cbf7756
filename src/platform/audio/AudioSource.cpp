/*
 * Gives a component a main clip plus one-shots, played through Audio with this as the owner tag.
 * channel_ and playing_ describe the main clip alone, while oneShots_ pairs each effect's channel
 * with its clip to keep the samples alive. Disabling or destroying the component stops both kinds.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

namespace platform {

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    // The old clip is halted before the assignment may free its samples.
    engine().audio().stop(this, channel_);
    channel_ = -1;
    playing_ = false;
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    engine().audio().setVolume(this, audibleVolume());
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    engine().audio().setVolume(this, audibleVolume());
}

void AudioSource::play() {
    Audio& audio = engine().audio();
    audio.stop(this, channel_);
    channel_ = -1;
    playing_ = false;
    if (!clip_) return;
    // With no device only a looping clip counts as playing: a one-off would end at once.
    if (!audio.hasDevice()) {
        playing_ = loop_;
        return;
    }
    channel_ = audio.play(this, *clip_, loop_, audibleVolume());
    playing_ = channel_ >= 0;
}

void AudioSource::stop() {
    engine().audio().stopAll(this);
    channel_ = -1;
    playing_ = false;
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    return channel_ < 0 || engine().audio().isPlaying(this, channel_);  // < 0: a loop started with no device
}

double AudioSource::time() const {
    if (!clip_ || channel_ != Audio::kStreamChannel) return 0.0;
    return engine().audio().streamPosition(this, *clip_);
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) return;
    // Must come before play: a finished entry whose channel is reused by this source would look as
    // if it were playing again and keep its clip alive.
    pruneOneShots();
    const int channel = engine().audio().play(this, *clip, false, audibleVolume(), volumeScale);
    if (channel >= 0) oneShots_.emplace_back(channel, std::move(clip));
}

void AudioSource::pruneOneShots() {
    const Audio& audio = engine().audio();
    std::erase_if(oneShots_, [&](const auto& shot) { return !audio.isPlaying(this, shot.first); });
}

void AudioSource::onDisable() { stop(); }

// Clears the owner tags, so a later source at the same address inherits no channel.
void AudioSource::onDestroy() { stop(); }

}  // namespace platform
