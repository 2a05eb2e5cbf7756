// The music and sound switch buttons as scene data, one look for every screen that offers them: a disc with
// a note or a speaker, slashed and grey when off. Both the play screen's settings menu and the start page
// place them with these builders.
//
//   Scenes::addMusicSwitch(menu, platform::RectDef::anchored({0.5f, 0.5f}, {170, 170}, {-110, 0}));
//   Scenes::addSoundSwitch(menu, platform::RectDef::anchored({0.5f, 0.5f}, {170, 170}, {110, 0}));
#pragma once

#include <array>
#include <memory>

class AudioBGSetting;
class AudioEffectSetting;

namespace platform {
class GameObject;
class Sprite;
struct RectDef;
}  // namespace platform

namespace Scenes {

// The pictures, on (element 0) and off (element 1).
std::array<std::shared_ptr<platform::Sprite>, 2> musicIcons();
std::array<std::shared_ptr<platform::Sprite>, 2> soundIcons();

// A button object "MusicSwitch" / "SoundSwitch" under `parent` (inside a canvas), showing "on" as the scene's
// look; its component takes the stored state when first active, and a click flips the switch. The button's
// handler names the click for tools: "OnBGSettingClick" / "OnEffectSettingClick".
AudioBGSetting& addMusicSwitch(platform::GameObject& parent, const platform::RectDef& rect);
AudioEffectSetting& addSoundSwitch(platform::GameObject& parent, const platform::RectDef& rect);

}  // namespace Scenes
