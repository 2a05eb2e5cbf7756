/*
 * Paints the note and speaker pictures in code and puts them on switch buttons. Each glyph is a
 * function giving the signed distance to its outline; icon() samples it at every pixel and lays it
 * in white on a coloured disc, and shared() asks the process-wide picture cache for the result,
 * passing the painting along as a callback. addSwitch() then builds the button in its on look,
 * hands both pictures to the setting component and routes clicks to it.
 */
#include "scenes/AudioSwitches.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/AudioBGSetting.h"
#include "audio/AudioEffectSetting.h"
#include "platform/core/GameObject.h"
#include "platform/render/PictureCache.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/UIFactory.h"

namespace Scenes {
namespace {

// Shapes are laid out in -1..1, so one unit is 96 pixels: cover() gives 0.5 on the outline and
// reaches 1 or 0 half a pixel (about 0.005) to either side.
constexpr int kIconSize = 192;
constexpr platform::Color kOnColor{0.22f, 0.52f, 0.60f, 1.0f};
constexpr platform::Color kOffColor{0.60f, 0.61f, 0.64f, 1.0f};

// Coverage of a shape given its signed distance (negative inside), x and y in -1..1.
float cover(float distance) { return std::clamp(0.5f - distance * kIconSize * 0.5f, 0.0f, 1.0f); }

// Projects the point onto the line from a to b, clamps t to the ends and measures to that nearest
// spot, which gives the bar round ends. The two ends must differ, or the division is by zero.
float segment(float x, float y, float ax, float ay, float bx, float by, float halfWidth) {
    const float dx = bx - ax;
    const float dy = by - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(x - ax - t * dx, y - ay - t * dy) - halfWidth;
}

float ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    const float u = (x - cx) / rx;
    const float v = (y - cy) / ry;
    return (std::hypot(u, v) - 1.0f) * std::min(rx, ry);
}

// Two beamed eighth notes.
float note(float x, float y) {
    const float heads =
        std::min(ellipse(x, y, -0.36f, -0.42f, 0.22f, 0.16f), ellipse(x, y, 0.32f, -0.30f, 0.22f, 0.16f));
    // Each stem overlaps its head's right side (the left head ends at x = -0.14, its stem spans
    // -0.215 to -0.125), so the union taken with min has no gap.
    const float stems = std::min(segment(x, y, -0.17f, -0.40f, -0.17f, 0.48f, 0.045f),
                                 segment(x, y, 0.51f, -0.28f, 0.51f, 0.60f, 0.045f));
    const float beam = segment(x, y, -0.17f, 0.44f, 0.51f, 0.56f, 0.09f);
    return std::min({heads, stems, beam});
}

// A speaker cone with two sound waves.
float speaker(float x, float y) {
    const float box = std::max(std::abs(x + 0.52f) - 0.14f, std::abs(y) - 0.20f);
    // The half height grows from 0.20 at x = -0.40 to about 0.56 at x = -0.06. The box reaches to
    // -0.38, so the two parts overlap.
    const float flare = std::max({-0.40f - x, x + 0.06f, std::abs(y) - (0.20f + (x + 0.40f) * 1.05f)});
    float shape = std::min(box, flare);
    const float r = std::hypot(x + 0.02f, y);
    // Keeps only a wedge of the two rings, which turns them into arcs on the cone's open side.
    const bool facing = x > 0.0f && std::abs(y) < x * 1.25f;
    if (facing) shape = std::min({shape, std::abs(r - 0.36f) - 0.055f, std::abs(r - 0.62f) - 0.055f});
    return shape;
}

// The button's picture: a disc in the state's colour with the white glyph; off adds a slash through it.
std::shared_ptr<platform::Sprite> icon(float (*glyph)(float, float), bool on) {
    auto texture = std::make_shared<platform::Texture>(kIconSize, kIconSize);
    const platform::Color base = on ? kOnColor : kOffColor;
    for (int py = 0; py < kIconSize; ++py)
        for (int px = 0; px < kIconSize; ++px) {
            const float x = (static_cast<float>(px) + 0.5f) / kIconSize * 2.0f - 1.0f;
            const float y = (static_cast<float>(py) + 0.5f) / kIconSize * 2.0f - 1.0f;
            // Dividing the coordinates shrinks the glyph to 68%; multiplying the distance back
            // keeps its soft edge one pixel wide.
            float white = cover(glyph(x / 0.68f, y / 0.68f) * 0.68f);
            if (!on) {
                const float slash = segment(x, y, -0.48f, 0.48f, 0.48f, -0.48f, 0.06f);
                // First clears the glyph out to 0.12 from the slash's middle line, then draws the
                // slash out to 0.06, so a strip of the disc's colour parts the two.
                white = std::max(white * (1.0f - cover(slash - 0.06f)), cover(slash));
            }
            const float disc = cover(std::hypot(x, y) - 0.98f);
            const platform::Color c{base.r + (1.0f - base.r) * white, base.g + (1.0f - base.g) * white,
                                    base.b + (1.0f - base.b) * white, disc};
            texture->setPixel(px, py, c);
        }
    return platform::Sprite::fromTexture(texture, {0.5f, 0.5f}, kIconSize);
}

std::shared_ptr<platform::Sprite> shared(const char* key, float (*glyph)(float, float), bool on) {
    return platform::PictureCache::process().painted(key, [glyph, on] { return icon(glyph, on); });
}

// The button in its "on" look, with its switch component; clicks reach the component on the same object.
template <class Setting>
Setting& addSwitch(platform::GameObject& parent, std::string name, const platform::RectDef& rect,
                   const std::array<std::shared_ptr<platform::Sprite>, 2>& icons, const std::string& picture,
                   const char* handler, void (Setting::*click)()) {
    platform::Button& button =
        platform::ui::createButton(parent, std::move(name), rect,
                                   {.sprite = icons[0], .picture = picture + "-on"}, {.handler = handler});
    Setting& setting = button.gameObject().addComponent<Setting>();
    setting.Icons = icons;
    setting.IconNames = {picture + "-on", picture + "-off"};
    platform::GameObject& object = button.gameObject();
    // The component is looked up at each click, so a click does nothing once it has been removed.
    button.addListener([&object, click] {
        if (Setting* s = object.getComponent<Setting>()) (s->*click)();
    });
    return setting;
}

}  // namespace

std::array<std::shared_ptr<platform::Sprite>, 2> musicIcons() {
    return {shared("audio/music-on", note, true), shared("audio/music-off", note, false)};
}

std::array<std::shared_ptr<platform::Sprite>, 2> soundIcons() {
    return {shared("audio/sound-on", speaker, true), shared("audio/sound-off", speaker, false)};
}

AudioBGSetting& addMusicSwitch(platform::GameObject& parent, const platform::RectDef& rect) {
    return addSwitch(parent, "MusicSwitch", rect, musicIcons(), "music", "OnBGSettingClick",
                     &AudioBGSetting::OnBGSettingClick);
}

AudioEffectSetting& addSoundSwitch(platform::GameObject& parent, const platform::RectDef& rect) {
    return addSwitch(parent, "SoundSwitch", rect, soundIcons(), "sound", "OnEffectSettingClick",
                     &AudioEffectSetting::OnEffectSettingClick);
}

}  // namespace Scenes
