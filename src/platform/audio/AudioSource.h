// A component that plays clips: one main clip (looping music, say) plus overlapping one-shot effects.
// Engine layer: depends on platform/core and platform/audio only; knows nothing of the game.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace platform {

class AudioSource : public Component {
public:
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip stops the one playing.
    void setClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    // Clamped to 0..1; applies at once to everything this source is playing.
    void setVolume(float volume);
    bool loop() const { return loop_; }
    // Takes effect at the next play().
    void setLoop(bool loop) { loop_ = loop; }
    // A muted source keeps playing, silently; unmuting makes it audible where it is.
    bool mute() const { return mute_; }
    void setMute(bool mute);

    // (Re)starts the clip from its beginning; with no clip it only stops the one playing.
    void play();
    // Stops the clip and every one-shot of this source.
    void stop();
    // The clip is sounding. With no device a looping clip plays until stop() and a one-off ends at once.
    bool isPlaying() const;
    // Seconds into a streamed clip while it plays; 0 for other clips and without a device.
    double time() const;
    // Plays `clip` once at volume × volumeScale, overlapping whatever plays; the source keeps the clip alive
    // until it has finished. A null clip does nothing (the caller reported the missing clip).
    void playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

protected:
    void onDisable() override;
    void onDestroy() override;

private:
    float audibleVolume() const { return mute_ ? 0.0f : volume_; }
    void pruneOneShots();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playing_ = false;
    int channel_ = -1;
    std::vector<std::pair<int, std::shared_ptr<AudioClip>>> oneShots_;
};

}  // namespace platform
