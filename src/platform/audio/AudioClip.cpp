#include "platform/audio/AudioClip.h"

#include <SDL_mixer.h>

namespace platform {

AudioClip::~AudioClip() { release(); }

void AudioClip::release() {
    if (!chunk_) return;
    Mix_FreeChunk(chunk_);  // also halts every channel still playing it
    chunk_ = nullptr;
}

}  // namespace platform
