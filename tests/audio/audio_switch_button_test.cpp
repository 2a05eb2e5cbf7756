// The music and sound switch buttons in the running play scene: the look they take from the store when first
// active, and a click that flips the manager's source, the stored key and the icon together.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "audio/AudioBGSetting.h"
#include "audio/AudioEffectSetting.h"
#include "audio/AudioManager.h"
#include "platform/core/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "progress/GameDataManager.h"
#include "support/Harness.h"

namespace {

using testing_support::Harness;

struct SwitchKind {
    const char* name;
    const char* key;
    std::function<AudioSwitchButton&(platform::GameObject&)> add;
    std::function<void(AudioSwitchButton&)> click;
    std::function<bool(const AudioManager&)> muted;
};

const SwitchKind kMusic{
    "Music", GameDataManager::KEY_GAME_MUSIC,
    [](platform::GameObject& o) -> AudioSwitchButton& { return o.addComponent<AudioBGSetting>(); },
    [](AudioSwitchButton& b) { static_cast<AudioBGSetting&>(b).OnBGSettingClick(); },
    [](const AudioManager& m) { return m.isBGMute(); }};
const SwitchKind kSound{
    "Sound", GameDataManager::KEY_GAME_SOUND,
    [](platform::GameObject& o) -> AudioSwitchButton& { return o.addComponent<AudioEffectSetting>(); },
    [](AudioSwitchButton& b) { static_cast<AudioEffectSetting&>(b).OnEffectSettingClick(); },
    [](const AudioManager& m) { return m.isEffectMute(); }};

class SwitchButton : public testing::TestWithParam<SwitchKind> {
protected:
    // Plays level 1 with the switch stored as given (none: a first run) and puts a button into the scene.
    AudioSwitchButton& startWith(int stored) {
        if (stored >= 0) h.store().setInt(GetParam().key, stored);
        h.playLevel(1);
        h.step();
        AudioSwitchButton& button = GetParam().add(h.engine().createObject("Switch"));
        h.step();
        return button;
    }
    bool muted() { return GetParam().muted(*AudioManager::Instance()); }
    int stored() { return h.store().getInt(GetParam().key, -1); }

    Harness h;
};

TEST_P(SwitchButton, AFirstRunKeepsTheSceneLookAndAClickTurnsItOff) {
    AudioSwitchButton& button = startWith(-1);
    EXPECT_EQ(button.shownIcon(), -1) << "on: the look the scene gave it";
    EXPECT_FALSE(muted());

    GetParam().click(button);
    EXPECT_TRUE(muted());
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(button.shownIcon(), 1);

    GetParam().click(button);
    EXPECT_FALSE(muted());
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(button.shownIcon(), 0);
}

TEST_P(SwitchButton, AStoredOffShowsTheOffIconAndAClickTurnsItOn) {
    AudioSwitchButton& button = startWith(0);
    EXPECT_EQ(button.shownIcon(), 1);
    EXPECT_TRUE(muted());

    GetParam().click(button);
    EXPECT_FALSE(muted());
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(button.shownIcon(), 0);
}

// The click follows the source, not the icon: a switch flipped elsewhere is flipped back from its real state.
TEST_P(SwitchButton, AClickReadsTheSourceNotTheIcon) {
    AudioSwitchButton& button = startWith(1);
    AudioManager::Instance()->MuteAll();
    GetParam().click(button);
    EXPECT_FALSE(muted());
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(button.shownIcon(), 0);
}

INSTANTIATE_TEST_SUITE_P(Audio, SwitchButton, testing::Values(kMusic, kSound),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SwitchButtonAlone, AClickWithoutAManagerChangesNothing) {
    Harness h;
    h.start("boot");
    h.step();
    platform::Engine& engine = h.engine();
    engine.destroyImmediate(*engine.find("AudioManager"));
    auto& button = engine.createObject("Switch").addComponent<AudioBGSetting>();
    h.step();
    button.OnBGSettingClick();
    EXPECT_EQ(button.shownIcon(), -1);
    EXPECT_EQ(h.store().getInt(GameDataManager::KEY_GAME_MUSIC, -1), -1);
}

}  // namespace
