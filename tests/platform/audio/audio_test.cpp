/*
 * Checks clips, streams and sources, both without a sound device and with SDL's dummy driver. The
 * fixture writes small WAV files; a test that wants a device opens one first, loads a clip through
 * the engine's audio, hands it to a source and then reads the mixer's own state to see what
 * arrived. Effects sound on mixer channels and streamed music in the mixer's single music slot, so
 * the two are queried by different calls. Stepping the engine moves playback on, 60 frames to a
 * second.
 */
#include "platform/audio/Audio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/LogChannel.h"
#include "platform/store/Files.h"
#include "support/BareEngine.h"
#include "support/ErrorLines.h"

namespace fs = std::filesystem;
using platform::Audio;
using platform::AudioClip;
using platform::AudioSource;

namespace {

using testing_support::ErrorLines;

// Low byte first, as WAV files store numbers: 0x5622 becomes 0x22, 0x56.
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Low half first, which together with put16 puts all four bytes in little-endian order.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

// A quiet 440 Hz tone as 16-bit mono PCM.
std::vector<std::uint8_t> toneWav(double seconds) {
    constexpr std::uint32_t rate = 22050;
    // The cast drops the fraction: 0.05 s gives 1102.5 and so 1102 samples, 3 s gives 66150.
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F'};
    // The size of all that follows this field: 36 bytes of remaining header plus two bytes a
    // sample, so 36 + 2204 = 2240 for the short tone.
    put32(out, 36 + samples * 2);
    for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(c));
    // Length of the format chunk, the six fields down to the bit depth: 2 + 2 + 4 + 4 + 2 + 2.
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, rate);
    // Bytes per second: one channel at two bytes a sample, 44100.
    put32(out, rate * 2);
    // Bytes per sample, followed by bits per sample; the two have to agree.
    put16(out, 2);
    put16(out, 16);
    for (char c : std::string("data")) out.push_back(static_cast<std::uint8_t>(c));
    put32(out, samples * 2);
    // Each value goes through a signed type first, because converting a negative floating-point
    // number straight to unsigned is undefined. The peak of 3000 is under a tenth of the 16-bit
    // range.
    for (std::uint32_t i = 0; i < samples; ++i)
        put16(out, static_cast<std::uint16_t>(
                       static_cast<std::int16_t>(3000 * std::sin(i * 2 * 3.14159 * 440 / rate))));
    return out;
}

class AudioTest : public testing::Test {
protected:
    // tone.wav is short enough to end within four frames, long.wav outlasts the tests that play
    // it, and broken.wav has the RIFF mark but no usable header after it.
    void SetUp() override {
        write("tone.wav", toneWav(0.05));
        write("long.wav", toneWav(3.0));
        write("broken.wav", {'R', 'I', 'F', 'F', 0, 1, 2, 3});
    }
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        ASSERT_TRUE(platform::files::writeAtomically(dir / name, bytes));
    }
    // Plays into nothing through SDL's dummy driver, which the test main selects.
    Audio& openDevice() {
        // Takes the place of the engine's first audio, which has no device. Clips belong to the
        // audio that loaded them, so the ones a test wants to hear are loaded after this call.
        engine->setSubsystem(Audio::open());
        EXPECT_TRUE(engine->audio().hasDevice()) << "the dummy audio driver should open";
        return engine->audio();
    }
    AudioSource& newSource() { return engine->createObject("Sound").addComponent<AudioSource>(); }

    // Volumes of the channels now sounding, in channel order, on the mixer's scale of 0 to 128.
    // Passing -1 asks both mixer calls for the current value without changing it. Paused channels
    // would count as playing; streamed music is on no channel and does not show up.
    static std::vector<int> playingVolumes() {
        std::vector<int> volumes;
        for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
            if (Mix_Playing(ch)) volumes.push_back(Mix_Volume(ch, -1));
        return volumes;
    }

    testing_support::BareEngine engine;
    // Comes from the engine's folder, so it has to be declared after engine.
    const fs::path dir = engine.folder().path();
};

TEST_F(AudioTest, SilentAudioAcceptsEveryCall) {
    Audio& audio = engine->audio();
    EXPECT_FALSE(audio.hasDevice());
    // Loading still gives a named clip without a device, but one that holds no samples.
    const auto clip = audio.loadClip(dir / "tone.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "tone");
    EXPECT_FALSE(clip->hasSamples());

    AudioSource& source = newSource();
    source.play();  // no clip yet
    EXPECT_FALSE(source.isPlaying());
    source.setClip(clip);
    // Values above 1 are clamped to 1.
    source.setVolume(2.0f);
    EXPECT_EQ(source.volume(), 1.0f);
    source.play();
    EXPECT_FALSE(source.isPlaying()) << "a one-off ends at once without a device";
    source.setLoop(true);
    // The same call ended at once above; with the loop on it starts a state that lasts until
    // stop().
    source.play();
    EXPECT_TRUE(source.isPlaying()) << "looping music counts as playing";
    source.setMute(true);
    // Neither a one-shot on a muted source nor a null clip may disturb the looping clip.
    source.playOneShot(clip, 0.5f);
    source.playOneShot(nullptr);
    EXPECT_TRUE(source.isPlaying());
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    engine->frame();
}

TEST_F(AudioTest, MissingOrBrokenClipsAreEmptyWithALine) {
    // Silent has to come first, since openDevice() swaps the audio for the rest of the test.
    for (bool device : {false, true}) {
        if (device) openDevice();
        for (bool stream : {false, true}) {
            SCOPED_TRACE(std::string(device ? "device" : "silent") + (stream ? ", streamed" : ", decoded"));
            // Asks the engine for its audio on each call, so it doesn't hold on to the one that
            // openDevice() replaces.
            auto load = [&](const fs::path& path) {
                return stream ? engine->audio().loadStream(path) : engine->audio().loadClip(path);
            };
            ErrorLines errors;
            EXPECT_FALSE(load(dir / "nothing.wav"));
            ASSERT_EQ(errors.lines.size(), 1u);
            EXPECT_EQ(errors.lines[0], "AUDIO: " + (dir / "nothing.wav").string() + ": no such file");
            // broken.wav is tried only with a device, where its content has to be read.
            if (!device) continue;
            EXPECT_FALSE(load(dir / "broken.wav"));
            ASSERT_EQ(errors.lines.size(), 2u);
            // Only the start of the line is compared; the reason after the path is left open.
            EXPECT_EQ(errors.lines[1].rfind("AUDIO: " + (dir / "broken.wav").string() + ": ", 0), 0u)
                << errors.lines[1];
        }
    }
}

TEST_F(AudioTest, OpenWithoutADeviceRunsSilent) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = previous ? previous : "";
    // A driver name SDL doesn't know makes opening fail on every machine, with or without a sound
    // card.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ErrorLines errors;
    std::vector<std::string> infos;
    // The notice is an Info entry, so it is caught here and not by ErrorLines. The listener writes
    // to a local vector and has to be removed before that goes out of scope.
    const int listener = platform::log::addListener([&](const platform::log::Entry& entry) {
        if (entry.level == platform::log::Level::Info) infos.emplace_back(entry.line);
    });
    auto audio = Audio::open();
    platform::log::removeListener(listener);
    // Put back before the first ASSERT, which could leave the test early with the wrong driver set
    // for those that follow.
    if (previous)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(audio);
    EXPECT_FALSE(audio->hasDevice());
    EXPECT_TRUE(errors.lines.empty()) << "no sound device is not an error";
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].rfind("AUDIO: no device (", 0), 0u) << infos[0];
    EXPECT_NE(infos[0].find("), running silent"), std::string::npos);
}

TEST_F(AudioTest, ClipPlaysOnTheDummyDevice) {
    Audio& audio = openDevice();
    const auto clip = audio.loadClip(dir / "tone.wav");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->hasSamples());

    AudioSource& source = newSource();
    source.setClip(clip);
    source.play();
    EXPECT_TRUE(source.isPlaying());
    // Playback is timed in game time: a 50 ms clip still sounds after two frames and is over after four.
    engine.step(2);
    // Two frames are about 33 ms and four about 67 ms, one on each side of the clip's 50 ms.
    EXPECT_TRUE(source.isPlaying());
    engine.step(2);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(playingVolumes().empty()) << "the mixer stops it too";

    source.setLoop(true);
    source.play();
    // Nine frames are 150 ms, three times the clip's length.
    engine.step(9);
    EXPECT_TRUE(source.isPlaying()) << "a looping clip keeps playing";
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(playingVolumes().empty());
}

TEST_F(AudioTest, VolumeMuteAndOneShotsReachTheMixer) {
    Audio& audio = openDevice();
    AudioSource& music = newSource();
    music.setClip(audio.loadClip(dir / "long.wav"));
    music.setLoop(true);
    music.setVolume(0.5f);
    music.play();
    // Half of the mixer's full volume, 128.
    EXPECT_EQ(playingVolumes(), std::vector<int>({64}));

    AudioSource& effects = newSource();
    effects.playOneShot(audio.loadClip(dir / "long.wav"), 0.5f);  // the source keeps the clip alive
    effects.playOneShot(audio.loadClip(dir / "long.wav"));
    // The channels fill in starting order here: the music, then the one-shots at 0.5 x 128 and 1 x
    // 128.
    EXPECT_EQ(playingVolumes(), std::vector<int>({64, 64, 128}));
    EXPECT_FALSE(effects.isPlaying()) << "one-shots are not the source's clip";

    music.setMute(true);
    effects.setVolume(0.5f);
    // The source's volume multiplies each one-shot's own, even for sounds already running: 0.5 x
    // 0.5 x 128 = 32 and 1 x 0.5 x 128 = 64. The muted music stays in the list at 0 because its
    // channel goes on playing.
    EXPECT_EQ(playingVolumes(), std::vector<int>({0, 32, 64}));
    EXPECT_TRUE(music.isPlaying()) << "a muted source keeps playing";
    music.setMute(false);
    EXPECT_EQ(playingVolumes(), std::vector<int>({64, 32, 64}));

    // stop() ends the one-shots as well, though isPlaying() doesn't count them.
    effects.stop();
    EXPECT_EQ(playingVolumes(), std::vector<int>({64}));
    music.gameObject().setActive(false);
    EXPECT_TRUE(playingVolumes().empty()) << "a disabled source goes quiet";
}

TEST_F(AudioTest, ManyOverlappingEffectsGetChannels) {
    Audio& audio = openDevice();
    const auto clip = audio.loadClip(dir / "long.wav");
    AudioSource& effects = newSource();
    // Far more than the eight channels SDL_mixer has by default. With too few channels some sounds
    // would be dropped and the count below would fall short.
    for (int i = 0; i < 40; ++i) effects.playOneShot(clip);
    EXPECT_EQ(playingVolumes().size(), 40u);
    engine->destroyImmediate(effects.gameObject());
    EXPECT_TRUE(playingVolumes().empty()) << "a destroyed source stops its sounds";
}

TEST_F(AudioTest, SilentStreamsLoopWithoutSamples) {
    const auto clip = engine->audio().loadStream(dir / "long.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "long");
    EXPECT_TRUE(clip->streamed());
    EXPECT_FALSE(clip->hasSamples());
    AudioSource& music = newSource();
    music.setClip(clip);
    music.setLoop(true);
    music.play();
    EXPECT_TRUE(music.isPlaying());
    // Read before any frame is stepped, so the position is still at the start.
    EXPECT_EQ(music.time(), 0.0);
}

// The stream keeps its place through mute and volume changes, and a loop outlasts its clip.
TEST_F(AudioTest, StreamedMusicLoopsAndKeepsItsPlace) {
    Audio& audio = openDevice();
    AudioSource& music = newSource();
    music.setClip(audio.loadStream(dir / "tone.wav"));
    ASSERT_TRUE(music.clip()->streamed());
    EXPECT_TRUE(music.clip()->hasSamples());
    music.setLoop(true);
    music.setVolume(0.5f);
    music.play();
    // The music slot has its own mixer calls; as with channels, -1 reads the volume without
    // setting it.
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    EXPECT_TRUE(playingVolumes().empty()) << "a stream takes no effect channel";

    engine.step(12);  // four times the 50 ms clip
    EXPECT_TRUE(music.isPlaying()) << "the loop goes on past the clip's end";
    // 200 ms have passed, yet the position starts over with each round and doesn't add up.
    EXPECT_LT(music.time(), 0.05) << "the position stays within the clip";
    music.setMute(true);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_TRUE(music.isPlaying()) << "a muted stream keeps playing";
    music.setMute(false);
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);

    music.setLoop(false);
    // A new play() after turning the loop off runs the clip once from its start, and four frames,
    // about 67 ms, carry it past the end.
    music.play();
    engine.step(4);
    EXPECT_FALSE(music.isPlaying()) << "without the loop the stream ends";
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(AudioTest, StreamPositionAdvancesAndRestartsOnPlay) {
    Audio& audio = openDevice();
    AudioSource& music = newSource();
    music.setClip(audio.loadStream(dir / "long.wav"));
    music.setLoop(true);
    music.play();
    // 18 / 60 = 0.3 s, well inside the three-second clip, so the loop has not started over and the
    // value is plain elapsed time.
    engine.step(18);
    const double played = music.time();
    EXPECT_NEAR(played, 0.3, 1e-6) << "eighteen frames of game time";
    // No frame is stepped in between; the position must not run backwards.
    EXPECT_GE(music.time(), played);
    music.play();
    EXPECT_LT(music.time(), played) << "play() starts the clip again from its beginning";
}

TEST_F(AudioTest, OneStreamAtATime) {
    Audio& audio = openDevice();
    AudioSource& first = newSource();
    AudioSource& second = newSource();
    first.setClip(audio.loadStream(dir / "long.wav"));
    second.setClip(audio.loadStream(dir / "long.wav"));
    first.setLoop(true);
    // A quarter would show as 32 in the mixer, so the 128 read further down can only be the second
    // source's full volume.
    first.setVolume(0.25f);
    second.setLoop(true);
    first.play();
    second.play();
    EXPECT_FALSE(first.isPlaying()) << "the second stream took over";
    EXPECT_TRUE(second.isPlaying());
    EXPECT_EQ(Mix_VolumeMusic(-1), 128);
    // If this reached the mixer the volume would read 64, and the stop() after it would end the
    // second source's music.
    first.setVolume(0.5f);
    first.stop();
    EXPECT_EQ(Mix_VolumeMusic(-1), 128) << "a source that lost the stream leaves it alone";
    EXPECT_TRUE(second.isPlaying());
    // The source that holds the stream takes the music with it when it is destroyed.
    engine->destroyImmediate(second.gameObject());
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(AudioTest, ClipsOutlivingTheirAudioAreSafe) {
    Audio& audio = openDevice();
    // The test keeps its own pointers to both clips, so it can still look at them once their audio
    // is gone.
    const auto clip = audio.loadClip(dir / "long.wav");
    AudioSource& music = newSource();
    music.setClip(clip);
    music.play();
    AudioSource& stream = newSource();
    const auto streamed = audio.loadStream(dir / "long.wav");
    stream.setClip(streamed);
    stream.play();
    engine->setSubsystem(std::make_unique<Audio>());  // closes the device under playing sources
    // Closing the audio takes the samples away, and a clip that someone still holds has to report
    // that. The sources playing such clips count as stopped from then on.
    EXPECT_FALSE(clip->hasSamples());
    EXPECT_FALSE(streamed->hasSamples());
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FALSE(stream.isPlaying());
    // The sources still hold the emptied clips, so starting and stopping them has to cope with a
    // clip without samples and with audio that has no device.
    music.play();
    music.stop();
    stream.play();
    stream.stop();
}

}  // namespace
