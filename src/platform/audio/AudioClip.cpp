#include "platform/audio/AudioClip.h"

#include <SDL_mixer.h>

namespace platform {

AudioClip::~AudioClip() { release(); }

void AudioClip::release() {
    if (chunk_) Mix_FreeChunk(chunk_);  // also halts every channel still playing it
    if (music_) Mix_FreeMusic(music_);  // also halts the stream if it is this one
    chunk_ = nullptr;
    music_ = nullptr;
}

}  // namespace platform
