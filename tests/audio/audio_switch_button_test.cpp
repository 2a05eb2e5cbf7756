// The music and sound switch buttons as the scenes build them, in the running play scene: the look they take
// from the store when first active, and a tap that flips the manager's source, the stored key and the
// picture.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "audio/AudioBGSetting.h"
#include "audio/AudioEffectSetting.h"
#include "audio/AudioManager.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFactory.h"
#include "progress/GameDataManager.h"
#include "scenes/AudioSwitches.h"
#include "support/Harness.h"

namespace {

using testing_support::Harness;

struct SwitchKind {
    const char* name;
    const char* key;
    const char* picture;  // the pictures are named picture-on and picture-off
    std::function<AudioSwitchButton&(platform::GameObject&)> add;
    std::function<bool(const AudioManager&)> muted;
};

const platform::RectDef kPlace = platform::RectDef::anchored({0.5f, 0.5f}, {170, 170});

const SwitchKind kMusic{
    "Music", GameDataManager::KEY_GAME_MUSIC, "music",
    [](platform::GameObject& menu) -> AudioSwitchButton& { return Scenes::addMusicSwitch(menu, kPlace); },
    [](const AudioManager& m) { return m.isBGMute(); }};
const SwitchKind kSound{
    "Sound", GameDataManager::KEY_GAME_SOUND, "sound",
    [](platform::GameObject& menu) -> AudioSwitchButton& { return Scenes::addSoundSwitch(menu, kPlace); },
    [](const AudioManager& m) { return m.isEffectMute(); }};

class SwitchButton : public testing::TestWithParam<SwitchKind> {
protected:
    // Plays level 1 with the switch stored as given (none: a first run) and puts the switch on a menu.
    AudioSwitchButton& build(int stored) {
        if (stored >= 0) h.store().setInt(GetParam().key, stored);
        h.playLevel(1);
        h.step();
        menu = &platform::ui::createCanvas(h.engine(), "Menu", {.sortOrder = 20});
        return GetParam().add(*menu);
    }
    // A finger's tap in the middle of the button, through the pointer dispatch.
    void tap(const AudioSwitchButton& button) {
        const platform::Rect r = button.gameObject().getComponent<platform::RectTransform>()->screenRect();
        const platform::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
        h.engine().input().scriptMouseDown(0, centre);
        h.step();
        h.engine().input().scriptMouseUp(0, centre);
        h.step();
    }
    bool muted() { return GetParam().muted(*AudioManager::Instance()); }
    int stored() { return h.store().getInt(GetParam().key, -1); }
    std::string shown(const AudioSwitchButton& button) {
        return button.gameObject().getComponent<platform::Image>()->picture();
    }

    Harness h;
    platform::GameObject* menu = nullptr;
};

TEST_P(SwitchButton, AFirstRunKeepsTheSceneLookAndATapTurnsItOff) {
    AudioSwitchButton& button = build(-1);
    const std::string on = std::string(GetParam().picture) + "-on";
    const std::string off = std::string(GetParam().picture) + "-off";
    auto& image = *button.gameObject().getComponent<platform::Image>();
    image.setSprite(button.Icons[0], "scene look");
    h.step();
    EXPECT_EQ(button.btnImg, &image);
    EXPECT_EQ(shown(button), "scene look") << "music on: the look the scene gave it";
    EXPECT_EQ(button.shownIcon(), -1);
    EXPECT_FALSE(muted());

    tap(button);
    EXPECT_TRUE(muted());
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(shown(button), off);
    EXPECT_EQ(image.sprite(), button.Icons[1]);
    EXPECT_EQ(button.shownIcon(), 1);

    tap(button);
    EXPECT_FALSE(muted());
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(shown(button), on);
    EXPECT_EQ(image.sprite(), button.Icons[0]);
    EXPECT_EQ(button.shownIcon(), 0);
}

TEST_P(SwitchButton, AStoredOffShowsTheOffPictureAndATapTurnsItOn) {
    AudioSwitchButton& button = build(0);
    h.step();
    EXPECT_EQ(shown(button), std::string(GetParam().picture) + "-off");
    EXPECT_TRUE(muted());

    tap(button);
    EXPECT_FALSE(muted());
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(shown(button), std::string(GetParam().picture) + "-on");
}

// The tap follows the source, not the picture: a switch turned off elsewhere is turned back on.
TEST_P(SwitchButton, ATapReadsTheSourceNotThePicture) {
    AudioSwitchButton& button = build(1);
    h.step();
    AudioManager::Instance()->MuteAll();
    tap(button);
    EXPECT_FALSE(muted());
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(shown(button), std::string(GetParam().picture) + "-on");
}

INSTANTIATE_TEST_SUITE_P(Audio, SwitchButton, testing::Values(kMusic, kSound),
                         [](const auto& info) { return std::string(info.param.name); });

// A screen may build the button itself and give the switch only its icons: the picture keeps its name.
TEST(SwitchButtonAlone, IconsWithoutNamesKeepThePictureName) {
    Harness h;
    h.playLevel(1);
    h.step();
    platform::Button& button =
        platform::ui::createButton(platform::ui::createCanvas(h.engine(), "Menu"), "Music", kPlace,
                                   {.sprite = Scenes::musicIcons()[0], .picture = "icon/musicOn"}, {});
    auto& setting = button.gameObject().addComponent<AudioBGSetting>();
    setting.Icons = Scenes::musicIcons();
    button.addListener([&setting] { setting.OnBGSettingClick(); });
    h.step();
    button.click();
    EXPECT_TRUE(AudioManager::Instance()->isBGMute());
    EXPECT_EQ(setting.btnImg->sprite(), setting.Icons[1]);
    EXPECT_EQ(setting.btnImg->picture(), "icon/musicOn");
}

TEST(SwitchButtonAlone, AClickWithoutAManagerChangesNothing) {
    Harness h;
    h.playLevel(1);
    h.step();
    h.engine().destroyImmediate(*h.engine().find("AudioManager"));
    AudioBGSetting& button = Scenes::addMusicSwitch(platform::ui::createCanvas(h.engine(), "Menu"), kPlace);
    h.step();
    button.OnBGSettingClick();
    EXPECT_EQ(button.btnImg->picture(), "music-on");
    EXPECT_EQ(button.shownIcon(), -1);
    EXPECT_EQ(h.store().getInt(GameDataManager::KEY_GAME_MUSIC, -1), -1);
}

}  // namespace
