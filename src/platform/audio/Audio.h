// The sound device behind SDL2_mixer, or silence: every call is safe without a device, so the game runs the
// same with no sound card, in tests and headless runs.
// Engine layer: depends on platform/core only; knows nothing of the game.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Subsystem.h"

namespace platform {

class Audio : public Subsystem {
public:
    // Silent: no device is opened; clips load without samples and nothing plays.
    Audio();
    // Halts everything and frees the samples of every clip still alive before the mixer closes.
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Opens the device (44.1 kHz, stereo, 1024-sample buffer). On failure writes the information line
    // "AUDIO: no device (<reason>), running silent" and returns a silent Audio; never fatal.
    static std::unique_ptr<Audio> open();

    bool hasDevice() const { return device_; }
    // Playback is timed on the engine's game time, which this advances before each frame's calls: a clip
    // ends, and a stream's position moves, as frames pass, so a test steps frames rather than waiting on the
    // device. A clip whose time is up is stopped in the mixer too.
    void onInstalled(Engine& engine) override;

    // Empty, with "AUDIO: <file>: <reason>" logged, when the file is missing or unreadable. With no device
    // the file must still exist; the clip then has no samples.
    std::shared_ptr<AudioClip> loadClip(const std::filesystem::path& path);
    // As loadClip, but the clip is decoded from its file while it plays: for long music, which would take
    // megabytes decoded. At most one streamed clip sounds at a time; starting one stops the other.
    std::shared_ptr<AudioClip> loadStream(const std::filesystem::path& path);

    // Playback for AudioSource. `owner` tags the channel, so a handle stays tied to the source that started
    // it even after the mixer reuses the channel. Volumes are 0..1; a channel plays at sourceVolume × scale.
    // Returns the channel, or -1 when nothing plays (no device, no samples, every channel busy). A streamed
    // clip gets the one stream channel, kStreamChannel.
    int play(const void* owner, const AudioClip& clip, bool loop, float sourceVolume, float scale = 1.0f);
    bool isPlaying(const void* owner, int channel) const;
    // Seconds into `clip` while the owner streams it (within the clip when it loops); 0 otherwise.
    double streamPosition(const void* owner, const AudioClip& clip) const;
    // Applies a new source volume to every channel the owner is playing on.
    void setVolume(const void* owner, float sourceVolume);
    void stop(const void* owner, int channel);
    void stopAll(const void* owner);

    static constexpr int kStreamChannel = 1 << 16;

private:
    struct Channel {
        const void* owner = nullptr;
        float scale = 1.0f;
        double startedAt = 0.0;  // on clock_
        double length = 0.0;     // seconds; 0 when the mixer cannot tell
        bool loop = false;
    };

    explicit Audio(bool device);
    void advance(double seconds);
    bool over(const Channel& channel) const;
    double lengthOf(const AudioClip& clip) const;
    int freeChannel();
    bool owns(const void* owner, int channel) const;
    int playStream(const void* owner, const AudioClip& clip, bool loop, float sourceVolume, float scale);
    std::shared_ptr<AudioClip> load(const std::filesystem::path& path, bool stream);

    bool device_ = false;
    double clock_ = 0.0;  // game time since installed
    std::vector<Channel> channels_;
    Channel stream_;
    std::vector<std::weak_ptr<AudioClip>> clips_;
};

}  // namespace platform
