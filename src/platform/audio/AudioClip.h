// A loaded sound (WAV or OGG), named after its file: decoded whole (short effects) or streamed from its file
// while it plays (long music). Without an audio device it carries no samples, so code that compares or
// passes clips behaves the same with and without sound.
// Engine layer: knows nothing of the game; only Audio creates clips.
#pragma once

#include <string>
#include <utility>

struct Mix_Chunk;
struct _Mix_Music;

namespace platform {

class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The file name without folder and extension ("Audio/win.ogg" -> "win").
    const std::string& name() const { return name_; }
    // False for clips loaded with no device, and after their Audio has closed.
    bool hasSamples() const { return chunk_ != nullptr || music_ != nullptr; }
    bool streamed() const { return streamed_; }

private:
    friend class Audio;

    AudioClip(std::string name, Mix_Chunk* chunk, _Mix_Music* music, bool streamed)
        : name_(std::move(name)), chunk_(chunk), music_(music), streamed_(streamed) {}
    // Frees the samples now; the mixer must still be open.
    void release();

    std::string name_;
    Mix_Chunk* chunk_ = nullptr;
    _Mix_Music* music_ = nullptr;
    bool streamed_ = false;
};

}  // namespace platform
