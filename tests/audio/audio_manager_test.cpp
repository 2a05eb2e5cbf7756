// The audio manager through the real scenes, headless: the music loop across scene switches, overlapping
// effects, the switch table and its stored settings, the global mute, missing clips and the start page key.
// Tests that listen to the mixer open SDL's dummy device; the others run silent, as headless runs do.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audio/AudioManager.h"
#include "gameplay/GameController.h"
#include "platform/app/Resources.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/runtime/StandardSubsystems.h"
#include "platform/store/PreferenceStore.h"
#include "progress/GameDataManager.h"
#include "progress/UIConst.h"
#include "scenes/Scenes.h"
#include "support/Harness.h"
#include "support/LevelFixture.h"
#include "support/TempFolder.h"

namespace {

using testing_support::Harness;
using testing_support::HarnessDef;
using testing_support::LevelFixture;

// Compared whole against logged lines, so its odd spacing and punctuation are part of the match.
constexpr const char* kMissing = "Cant find the clip,please check the audioName.";

// Counts only lines equal to the missing-clip message. Other errors don't show up here, so zero
// says nothing about them.
int warningsOf(const Harness& h) {
    int count = 0;
    for (const auto& line : h.errors()) count += line == kMissing ? 1 : 0;
    return count;
}

// Lists the volume of each mixer channel that is sounding, in channel order. Passing -1 to the
// allocate and volume calls reads the value without changing it. SDL_mixer plays music outside the
// channels, so the background track never appears in the list, and a channel playing at volume 0
// still does.
std::vector<int> effectVolumes() {
    std::vector<int> volumes;
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
        if (Mix_Playing(ch)) volumes.push_back(Mix_Volume(ch, -1));
    return volumes;
}

// SDL's disk driver writes what the mixer plays into a file (16-bit stereo, 44.1 kHz): a test can listen.
std::unique_ptr<platform::Audio> openRecordingDevice(const std::filesystem::path& file) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer getenv returned; afterwards that pointer
    // serves only as a was-it-set test.
    const std::string saved = previous ? previous : "";
    // SDL looks up both variables while it opens audio, so they must be set before the open call
    // and can be taken back after it. Left in place, they would send later tests' sound to the
    // file as well.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    auto audio = platform::Audio::open();
    if (previous)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    return audio;
}

// The loudest sample in a recording.
int peakOf(const std::filesystem::path& file) {
    // A file that can't be opened yields no bytes and so a peak of 0, the same as silence. Callers
    // expecting silence must first check that something was recorded.
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    int peak = 0;
    // Written as i + 1 < size so that an empty file doesn't underflow and an odd last byte is
    // skipped.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // Samples are read low byte first. Going through uint8_t stops a byte above 127 from
        // sign-extending over the other half: bytes 0x18 0xFC join to 0xFC18, which is -1000 as a
        // signed sample and counts as 1000.
        const auto sample = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                                      static_cast<std::uint8_t>(bytes[i + 1]) << 8);
        // Widened to int because the magnitude of -32768 doesn't fit in 16 bits.
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
}

// Each test gets its own harness and store. Settings that the launch should see are written to the
// store before start(), and anything that reaches the manager comes after it.
class AudioScene : public testing::Test {
protected:
    // Plays level 1 of the packaged game; `device` opens SDL's dummy sound device first.
    void start(bool device) {
        if (device) {
            // The device is installed before the level loads, so the music that starts with the
            // scene goes to the mixer.
            h.engine().setSubsystem(platform::Audio::open());
            ASSERT_TRUE(h.engine().audio().hasDevice());
        }
        h.playLevel(1);
        h.step();
        ASSERT_NE(AudioManager::Instance(), nullptr);
    }
    // Dereferences the instance unchecked, so it is valid only once start() has succeeded.
    AudioManager& manager() { return *AudioManager::Instance(); }
    // Returns -1 for a key that was never written, which keeps "not stored" apart from the stored
    // values 0 and 1.
    int stored(const char* key) { return h.store().getInt(key, -1); }

    Harness h;
};

TEST_F(AudioScene, FirstRunPlaysTheBackgroundLoopWithBothSwitchesOn) {
    // Seeded with a value other than 0, so the 0 expected further down proves that the launch
    // wrote the key.
    h.store().setInt(UIConst::LOAD_STARTSCENE_MODE, 2);
    start(true);
    const platform::AudioSource& music = *manager().audioBG;
    ASSERT_TRUE(music.clip());
    EXPECT_EQ(music.clip()->name(), "background");
    EXPECT_TRUE(music.clip()->streamed());
    EXPECT_TRUE(music.loop());
    EXPECT_EQ(music.volume(), 1.0f);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    EXPECT_FALSE(manager().isBGMute());
    EXPECT_FALSE(manager().isEffectMute());
    EXPECT_FALSE(manager().isGlobalMute);
    EXPECT_EQ(warningsOf(h), 0) << "every clip the game names is packaged";
    EXPECT_EQ(stored(UIConst::LOAD_STARTSCENE_MODE), 0) << "a fresh run opens the start page";

    EXPECT_EQ(manager().audioManager, h.engine().find("AudioManager"));
    EXPECT_TRUE(manager().audioManager->persistent());
    EXPECT_EQ(manager().audioBG->gameObject().name(), "AudioManager");
    // Music and effects need separate sources, since mute and volume belong to a source and each
    // kind is switched on its own.
    EXPECT_NE(manager().audioBG, manager().audioEffect);
}

// The stored values and the expected flags run opposite ways: a stored 0 means switched off, so
// muted is true, while 1 or no value at all means audible.
struct StoredSwitches {
    const char* name;
    std::optional<int> music;  // none: never stored
    std::optional<int> sound;
    bool musicMuted;
    bool soundMuted;
};

// Uses WithParamInterface because AudioScene already derives from testing::Test; TestWithParam
// would bring in a second Test base.
class StoredSwitchesAtStart : public AudioScene, public testing::WithParamInterface<StoredSwitches> {};

TEST_P(StoredSwitchesAtStart, MuteTheSourcesButTheMusicStillRuns) {
    const StoredSwitches& c = GetParam();
    // An empty optional leaves its key absent instead of writing a default, so the fresh-store
    // case really exercises a missing key.
    if (c.music) h.store().setInt(GameDataManager::KEY_GAME_MUSIC, *c.music);
    if (c.sound) h.store().setInt(GameDataManager::KEY_GAME_SOUND, *c.sound);
    start(false);
    EXPECT_EQ(manager().isBGMute(), c.musicMuted);
    EXPECT_EQ(manager().isEffectMute(), c.soundMuted);
    EXPECT_FALSE(manager().isGlobalMute);
    ASSERT_TRUE(manager().audioBG->clip());
    EXPECT_EQ(manager().audioBG->clip()->name(), "background");
    EXPECT_TRUE(manager().audioBG->isPlaying()) << "a muted track plays on silently";
}

INSTANTIATE_TEST_SUITE_P(AudioManager, StoredSwitchesAtStart,
                         testing::Values(StoredSwitches{"FreshStore", {}, {}, false, false},
                                         StoredSwitches{"MusicOff", 0, {}, true, false},
                                         StoredSwitches{"SoundOff", {}, 0, false, true},
                                         StoredSwitches{"BothOff", 0, 0, true, true},
                                         StoredSwitches{"BothOn", 1, 1, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// One row of the switch table, applied from both extremes so "unchanged" columns show.
struct SwitchRow {
    const char* name;
    // A pointer to member, so one test body can run every operation in the table.
    void (AudioManager::*operation)();
    std::optional<bool> musicMuted;  // none: unchanged
    std::optional<bool> soundMuted;
    std::optional<bool> globalMute;
};

// The starting state matters: MuteAll from all off changes no flag, and only the run from all on
// shows that it mutes. In turn, a column meant to stay unchanged is checked at both true and
// false.
struct SwitchCase {
    SwitchRow row;
    bool fromAllOff;
};

class SwitchTable : public AudioScene, public testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchTable, ChangesItsSourcesAndStoredKeysTogether) {
    const SwitchCase& c = GetParam();
    if (c.fromAllOff) {
        h.store().setInt(GameDataManager::KEY_GAME_MUSIC, 0);
        h.store().setInt(GameDataManager::KEY_GAME_SOUND, 0);
    }
    start(false);
    // Set by hand because the global mute isn't restored from the store: with both switches stored
    // as off, a launch still leaves it false.
    if (c.fromAllOff) manager().isGlobalMute = true;
    const bool was = c.fromAllOff;  // every flag starts at this value
    (manager().*c.row.operation)();

    // An empty column falls back to the starting value. RepalyBG from all off expects music false
    // from its row, with sound and global mute still true.
    const bool music = c.row.musicMuted.value_or(was);
    const bool sound = c.row.soundMuted.value_or(was);
    EXPECT_EQ(manager().isBGMute(), music);
    EXPECT_EQ(manager().isEffectMute(), sound);
    EXPECT_EQ(manager().isGlobalMute, c.row.globalMute.value_or(was));
    // An untouched key keeps what the store held: 0 from all off, nothing at all on a fresh store.
    const int untouched = c.fromAllOff ? 0 : -1;
    // The condition asks whether the row has a value, not whether that value is true. RepalyBG
    // holds false, which still counts as a change, and expects a stored 1. MuteBG on a fresh store
    // expects 0 for music and -1 for sound.
    EXPECT_EQ(stored(GameDataManager::KEY_GAME_MUSIC), c.row.musicMuted ? (music ? 0 : 1) : untouched);
    EXPECT_EQ(stored(GameDataManager::KEY_GAME_SOUND), c.row.soundMuted ? (sound ? 0 : 1) : untouched);
}

std::vector<SwitchCase> switchCases() {
    const SwitchRow rows[] = {
        {"MuteBG", &AudioManager::MuteBG, true, {}, {}},
        {"RepalyBG", &AudioManager::RepalyBG, false, {}, {}},
        {"MuteEffect", &AudioManager::MuteEffect, {}, true, {}},
        {"ReplayEffect", &AudioManager::ReplayEffect, {}, false, {}},
        {"MuteAll", &AudioManager::MuteAll, true, true, true},
        {"ReplayAudio", &AudioManager::ReplayAudio, false, false, false},
    };
    // Six rows from two starting states make twelve cases.
    std::vector<SwitchCase> cases;
    for (const SwitchRow& row : rows)
        for (bool fromAllOff : {false, true}) cases.push_back({row, fromAllOff});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(AudioManager, SwitchTable, testing::ValuesIn(switchCases()), [](const auto& info) {
    return std::string(info.param.row.name) + (info.param.fromAllOff ? "_FromAllOff" : "_FromAllOn");
});

TEST_F(AudioScene, GlobalMuteStopsNewSoundsUntilReplayAudio) {
    start(true);
    manager().MuteAll();
    EXPECT_TRUE(manager().audioBG->isPlaying()) << "the music goes silent, not away";
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);

    manager().PlayAudioEffect("button", 1.0f);
    // Empty, not a single 0: under the global mute the effect never takes a channel, whereas a
    // muted effect source plays its clip at volume 0.
    EXPECT_TRUE(effectVolumes().empty());
    manager().ReplayEffect();
    EXPECT_FALSE(manager().isEffectMute());
    manager().PlayAudioEffect("button", 1.0f);
    EXPECT_TRUE(effectVolumes().empty()) << "the effect switch alone does not lift the global mute";
    manager().PlayAudioBG("win", false, 1.0f);
    EXPECT_EQ(manager().audioBG->clip()->name(), "background") << "no new music either";

    manager().ReplayAudio();
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME) << "the same track is heard again";
    EXPECT_EQ(manager().audioBG->clip()->name(), "background");
    manager().PlayAudioEffect("button", 1.0f);
    // Exactly one entry, so the effects requested during the mute were dropped and not queued for
    // later.
    EXPECT_EQ(effectVolumes(), std::vector<int>{MIX_MAX_VOLUME});
}

TEST_F(AudioScene, EffectsOverlapAndAMutedSourcePlaysThemSilently) {
    start(true);
    manager().PlayAudioEffect("win", 1.0f);
    manager().PlayAudioEffect("lose", 1.0f);
    manager().PlayAudioEffect("score1", 1.0f);
    EXPECT_EQ(effectVolumes().size(), 3u) << "each effect plays over the ones still sounding";
    EXPECT_TRUE(Mix_PlayingMusic()) << "and over the music";
    manager().PlayAudioEffect("button", 0.5f);
    // All four effects share one source, so the last request also turns down the three already
    // sounding: 0.5 of the mixer's 128 is 64.
    EXPECT_EQ(effectVolumes(), std::vector<int>(4, 64)) << "the source's volume is the last one asked for";

    // Clears the four channels so that the next list holds score2 alone. The music isn't on a
    // channel and plays on.
    Mix_HaltChannel(-1);
    manager().MuteEffect();
    manager().PlayAudioEffect("score2", 1.0f);
    EXPECT_EQ(effectVolumes(), std::vector<int>{0});
    manager().ReplayEffect();
    // The same single channel goes from 0 to full volume with no new play request, so muting had
    // not stopped the clip.
    EXPECT_EQ(effectVolumes(), std::vector<int>{MIX_MAX_VOLUME}) << "unmuting makes it audible where it is";
}

TEST_F(AudioScene, TheTrackPlaysOnAcrossSceneSwitchesAndRepeatedRequests) {
    start(true);
    AudioManager* const first = &manager();
    // Kept as a raw pointer to compare identity; a reloaded clip could carry the same name.
    const platform::AudioClip* const track = manager().audioBG->clip().get();
    h.stepSeconds(0.4);
    const double before = manager().audioBG->time();
    // The later "not restarted" checks compare against this position. Were it near 0, a restarted
    // track would pass them too.
    ASSERT_GT(before, 0.2);

    h.reload();
    h.step();
    EXPECT_EQ(AudioManager::Instance(), first) << "one manager for the whole run";
    EXPECT_EQ(manager().audioBG->clip().get(), track);
    EXPECT_GE(manager().audioBG->time(), before) << "the scene switch did not restart the music";

    manager().PlayAudioBG("background", true, 1.0f);
    EXPECT_EQ(manager().audioBG->clip().get(), track) << "the same track is not loaded again";
    EXPECT_GE(manager().audioBG->time(), before) << "nor restarted";

    manager().PlayAudioBG("win", false, 0.5f);
    ASSERT_TRUE(manager().audioBG->clip());
    EXPECT_EQ(manager().audioBG->clip()->name(), "win");
    EXPECT_FALSE(manager().audioBG->loop());
    EXPECT_LT(manager().audioBG->time(), before) << "another track starts from its beginning";
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
}

struct MissingClip {
    const char* name;
    bool music;
};

class MissingClips : public AudioScene, public testing::WithParamInterface<MissingClip> {};

TEST_P(MissingClips, WarnAndLeaveSilence) {
    start(true);
    // Taken before the request, to show that a failed lookup leaves both switches as they were.
    const bool musicMuted = manager().isBGMute();
    const bool soundMuted = manager().isEffectMute();
    if (GetParam().music)
        manager().PlayAudioBG("no-such-clip", true, 1.0f);
    else
        manager().PlayAudioEffect("no-such-clip", 1.0f);

    EXPECT_EQ(warningsOf(h), 1);
    EXPECT_TRUE(effectVolumes().empty());
    if (GetParam().music) {
        EXPECT_FALSE(manager().audioBG->clip()) << "the source is left without a clip";
        EXPECT_FALSE(manager().audioBG->isPlaying());
        EXPECT_FALSE(Mix_PlayingMusic()) << "the previous track stopped";
    } else {
        EXPECT_TRUE(Mix_PlayingMusic()) << "the music is not touched";
    }
    EXPECT_EQ(manager().isBGMute(), musicMuted);
    EXPECT_EQ(manager().isEffectMute(), soundMuted);
}

INSTANTIATE_TEST_SUITE_P(AudioManager, MissingClips,
                         testing::Values(MissingClip{"Effect", false}, MissingClip{"Music", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Listening {
    const char* name;
    int storedMusic;
    bool heard;
};

class MusicAtLaunch : public AudioScene, public testing::WithParamInterface<Listening> {};

// What the mixer really played in the first moments of a run: the loop when music is on, and not one
// sample of it when the player turned music off in an earlier run.
TEST_P(MusicAtLaunch, IsHeardOnlyWhenSwitchedOn) {
    const auto file = h.dataDir() / "mixed.raw";
    // Stored before the level loads, as a setting from an earlier run would be.
    h.store().setInt(GameDataManager::KEY_GAME_MUSIC, GetParam().storedMusic);
    // Recording begins before the scene exists, so even a brief burst at launch would be in the
    // file.
    h.engine().setSubsystem(openRecordingDevice(file));
    ASSERT_TRUE(h.engine().audio().hasDevice());
    h.playLevel(1);
    h.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));   // the disk driver mixes in real time
    h.engine().setSubsystem(std::make_unique<platform::Audio>());  // closes the device, flushing the file
    // Keeps the silent case honest, since an empty file also has a peak of 0. At 4 bytes per
    // stereo frame, 4096 bytes is 1024 frames, about 23 ms; the 300 ms wait should give roughly
    // 52,920 bytes.
    ASSERT_GT(std::filesystem::file_size(file), 4096u) << "the device wrote nothing";
    if (GetParam().heard)
        EXPECT_GT(peakOf(file), 1000) << "the music should be playing";
    else
        EXPECT_EQ(peakOf(file), 0) << "music that is off must not sound";
}

INSTANTIATE_TEST_SUITE_P(AudioManager, MusicAtLaunch,
                         testing::Values(Listening{"MusicOn", 1, true}, Listening{"MusicOff", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioScene, QuitStoresTheStartPage) {
    start(false);
    // Set after start(), because the launch itself resets the key to 0. Only the shutdown can then
    // account for the 0 read back.
    h.store().setInt(UIConst::LOAD_STARTSCENE_MODE, 2);  // as the home button leaves it
    h.engine().shutdown();
    EXPECT_EQ(stored(UIConst::LOAD_STARTSCENE_MODE), 0);
}

// Two runs of the app on one data folder: what the player switched, and the page the start scene opens on.
TEST(AudioAcrossRuns, TheSwitchesPersistAndTheStartPageIsReset) {
    // Declared outside the runs so that the stored settings outlive each engine.
    const testing_support::TempFolder dir("inkfall-audio-runs");
    // Each call builds its own engine and destroys it on return, which ends that run. What one run
    // passes to the next through the store lies in the shared folder.
    auto run = [&dir](const std::function<void(platform::Engine&)>& play) {
        platform::EngineDef def;
        def.assetsRoot = platform::Resources::defaultRoot(nullptr);
        def.persistentDataPath = dir.path();
        platform::Engine engine(def);
        platform::installStandardSubsystems(engine);
        Scenes::registerAll(engine);
        // The level is chosen before the game scene starts, and one frame then runs before the
        // test touches the manager.
        GameDataManager::instance().setLevelForGameScene(1);
        engine.startWith(Scenes::kGame);
        engine.frame();
        play(engine);
    };
    run([](platform::Engine& engine) {
        AudioManager::Instance()->MuteBG();
        // A value other than 0, so the next run can tell that the page was reset in between.
        engine.prefs().setInt(UIConst::LOAD_STARTSCENE_MODE, 2);
    });
    run([](platform::Engine& engine) {
        EXPECT_TRUE(AudioManager::Instance()->isBGMute()) << "music stays off";
        EXPECT_FALSE(AudioManager::Instance()->isEffectMute());
        EXPECT_EQ(engine.prefs().getInt(GameDataManager::KEY_GAME_MUSIC, -1), 0);
        EXPECT_EQ(engine.prefs().getInt(UIConst::LOAD_STARTSCENE_MODE, -1), 0);
        AudioManager::Instance()->RepalyBG();
    });
    run([](platform::Engine&) { EXPECT_FALSE(AudioManager::Instance()->isBGMute()) << "and on again"; });
}

// Ball right above the target: released by a tap (the hint gives ink to draw), it falls straight in and the
// controller plays "win".
TEST(AudioInPlay, AWinIsHeardOverTheMusic) {
    // Declared before the harness, so it is destroyed after it and the level files remain while
    // the engine runs.
    LevelFixture fixture;
    fixture.writeLevel(
        1, LevelFixture::level(0.0f, 1.0f, 0.0f, -1.0f,
                               R"({"type": "auto", "strokes": [{"points": [[-1, 2], [-0.55, 2]]}]})"));
    Harness h(HarnessDef{.assets = fixture.assets()});
    h.engine().setSubsystem(platform::Audio::open());
    h.playLevel(1);
    h.stepSeconds(2.1);  // the target shows after 2 s
    h.tap({-1.8f, 3.1f});
    ASSERT_TRUE(h.stepUntil([] { return GameController::instance->isWin; }, 300));
    // One busy channel is the win effect, while the music is checked separately through the
    // mixer's music state.
    EXPECT_EQ(effectVolumes().size(), 1u);
    EXPECT_TRUE(Mix_PlayingMusic());
    // Catches a win clip that failed to load, which would log the warning.
    EXPECT_EQ(warningsOf(h), 0);
}

}  // namespace
