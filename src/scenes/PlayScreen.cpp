#include "scenes/PlayScreen.h"

#include <functional>
#include <memory>
#include <string>

#include "audio/AudioBGSetting.h"
#include "audio/AudioEffectSetting.h"
#include "platform/core/Engine.h"
#include "platform/ui/UIFactory.h"
#include "scenes/AudioSwitches.h"
#include "scenes/PlayScreenArt.h"
#include "ui/FailDialog.h"
#include "ui/GameUIController.h"
#include "ui/Toast.h"
#include "ui/WinDialog.h"

namespace Scenes {
namespace {

namespace ui = platform::ui;
namespace art = PlayScreenArt;
using platform::Button;
using platform::GameObject;
using platform::ImageDef;
using platform::ImageShape;
using platform::RectDef;
using platform::TextDef;
using platform::Vector2;

// The HUD keeps to a band this tall across the top, so the play field shows as much as it can.
constexpr float kTopBarHeight = 170.0f;
constexpr float kIconSize = PlayScreenArt::kHudIconSize;
constexpr float kMargin = 28.0f;
constexpr float kGap = 18.0f;
constexpr float kDialogIcon = 150.0f;
constexpr platform::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

ImageDef picture(std::shared_ptr<platform::Sprite> sprite, std::string name, platform::Color tint = kWhite) {
    return {.sprite = std::move(sprite), .picture = std::move(name), .color = tint};
}

ImageDef decoration(std::shared_ptr<platform::Sprite> sprite, std::string name, platform::Color tint) {
    ImageDef d = picture(std::move(sprite), std::move(name), tint);
    d.raycastTarget = false;
    return d;
}

ImageDef rounded(platform::Color color, float radius, bool catches = true) {
    return {
        .color = color, .shape = ImageShape::RoundedRect, .cornerRadius = radius, .raycastTarget = catches};
}

Button& iconButton(GameObject& parent, const char* name, const RectDef& rect,
                   std::shared_ptr<platform::Sprite> icon, const char* pictureName, const char* handler,
                   std::function<void()> onClick) {
    Button& b =
        ui::createButton(parent, name, rect, picture(std::move(icon), pictureName), {.handler = handler});
    b.addListener(std::move(onClick));
    return b;
}

Button& wideButton(GameObject& parent, const char* name, const RectDef& rect, const char* label,
                   const char* handler, std::function<void()> onClick) {
    Button& b =
        ui::createButton(parent, name, rect, rounded(art::kPrimary, rect.size.y * 0.5f), {.handler = handler},
                         {.text = label, .fontSize = 60.0f, .color = kWhite, .bold = true});
    b.addListener(std::move(onClick));
    return b;
}

GameObject& inactive(GameObject& o) {
    o.setActive(false);
    return o;
}

// --- HUD -------------------------------------------------------------------------------------------------

// Home and restart on the left, settings and hint on the right, and between them a card with the level
// label over the ink display. The band itself is open: the field shows, and can be drawn on, between them.
void topBar(GameObject& canvas, GameUIController& c) {
    // As wide as the reference canvas, over the play area, also when a wide window adds room at the sides.
    GameObject& bar =
        ui::createRect(canvas, "TopBar", RectDef::anchored({0.5f, 1.0f}, {1080.0f, kTopBarHeight}));
    c.topMenu = bar.getComponent<platform::RectTransform>();
    const Vector2 icon{kIconSize, kIconSize};
    iconButton(bar, "Home", RectDef::anchored({0.0f, 0.5f}, icon, {kMargin, 0.0f}), art::homeIcon(),
               "icon/home", "demoOnHomeClick", [&c] { c.demoOnHomeClick(); });
    iconButton(bar, "Restart", RectDef::anchored({0.0f, 0.5f}, icon, {kMargin + kIconSize + kGap, 0.0f}),
               art::restartIcon(), "icon/restart", "RestartInEditor", [&c] { c.RestartInEditor(); });
    ui::createImage(bar, "Card", RectDef::anchored({0.5f, 0.5f}, {460.0f, 150.0f}),
                    rounded(art::kPanel, 40.0f));
    c.levelLable =
        &ui::createText(bar, "Level", RectDef::anchored({0.5f, 1.0f}, {420.0f, 70.0f}, {0.0f, -16.0f}),
                        {.fontSize = 54.0f, .color = art::kInkText, .bold = true});
    iconButton(bar, "SettingsButton",
               RectDef::anchored({1.0f, 0.5f}, icon, {-kMargin - kIconSize - kGap, 0.0f}),
               art::settingsIcon(), "icon/settings", "openSettings", [&c] { c.openSettings(); });
    RectDef ring = RectDef::anchored({1.0f, 0.5f}, {kIconSize * 1.5f, kIconSize * 1.5f},
                                     {-kMargin - kIconSize * 0.5f, 0.0f});
    ring.pivot = {0.5f, 0.5f};
    c.highLightHint =
        &inactive(ui::createImage(bar, "HintHighlight", ring,
                                  decoration(art::highlightRing(), "icon/highlight", art::kHighlight))
                      .gameObject());
    Button& hint =
        iconButton(bar, "Hint", RectDef::anchored({1.0f, 0.5f}, icon, {-kMargin, 0.0f}), art::hintIcon(),
                   "icon/hint", "getHintViaVideoAdsInGame", [&c] { c.getHintViaVideoAdsInGame(); });
    c.HintIconInTopBar = hint.gameObject().getComponent<platform::Image>();
    c.HintIconWithVideo = art::hintVideoIcon();
    c.HintIconWithoutVideo = art::hintIcon();
    c.adsButtons.push_back(&hint.gameObject());
}

// The remaining ink under the level label: a pen, the bar and the percentage.
void inkDisplay(GameObject& canvas, GameUIController& c) {
    GameObject& ink =
        ui::createRect(canvas, "Ink", RectDef::anchored({0.5f, 1.0f}, {420.0f, 56.0f}, {0.0f, -100.0f}));
    c.inkContent = ink.getComponent<platform::RectTransform>();
    ui::createImage(ink, "Drop", RectDef::anchored({0.0f, 0.5f}, {50.0f, 50.0f}, {4.0f, 0.0f}),
                    decoration(art::inkDrop(), "icon/inkDrop", art::kInkFill));
    GameObject& track =
        ui::createImage(ink, "Bar", RectDef::anchored({0.5f, 0.5f}, {230.0f, 24.0f}, {-14.0f, 0.0f}),
                        rounded(art::kBarBack, 12.0f, false))
            .gameObject();
    ImageDef fill = rounded(art::kInkFill, 12.0f, false);
    fill.fill = platform::ImageFill::Horizontal;
    c.inkBar = &ui::createImage(track, "Fill", RectDef::fill(), fill);
    c.inkNumber = &ui::createText(
        ink, "Percent", RectDef::anchored({1.0f, 0.5f}, {104.0f, 56.0f}),
        {.fontSize = 40.0f, .color = art::kInkText, .bold = true, .align = platform::TextAlign::Right});
}

// --- Dialogs ---------------------------------------------------------------------------------------------

// A dimmed screen that takes every touch, with a white panel on it.
GameObject& dialogPanel(GameObject& root, Vector2 size, const char* title) {
    ui::createImage(root, "Shade", RectDef::fill(), {.color = art::kShade});
    GameObject& panel = ui::createImage(root, "Panel", RectDef::anchored({0.5f, 0.5f}, size, {0.0f, 40.0f}),
                                        rounded(art::kPanel, 56.0f))
                            .gameObject();
    ui::createText(panel, "Title", RectDef::anchored({0.5f, 1.0f}, {size.x - 80.0f, 120.0f}, {0.0f, -46.0f}),
                   {.text = title, .fontSize = 78.0f, .color = art::kInkText, .bold = true});
    return panel;
}

// Home, hint and restart (unless the dialog has it as its main button), in a row along the panel's bottom.
platform::GameObject& dialogButtons(GameObject& panel, GameUIController& c, bool restart,
                                    const char* hintHandler, std::function<void()> hint) {
    GameObject& row = ui::createRect(panel, "Buttons",
                                     RectDef::anchored({0.5f, 0.0f}, {700.0f, kDialogIcon}, {0.0f, 60.0f}));
    const Vector2 icon{kDialogIcon, kDialogIcon};
    const float gap = restart ? 220.0f : 130.0f;
    iconButton(row, "Home", RectDef::anchored({0.5f, 0.5f}, icon, {-gap, 0.0f}), art::homeIcon(), "icon/home",
               "demoOnHomeClick", [&c] { c.demoOnHomeClick(); });
    // The hint sits between the other two, so the row stays balanced when a perfect win hides it.
    Button& h = iconButton(row, "Hint", RectDef::anchored({0.5f, 0.5f}, icon, {restart ? 0.0f : gap, 0.0f}),
                           art::hintIcon(), "icon/hint", hintHandler, std::move(hint));
    if (restart)
        iconButton(row, "Restart", RectDef::anchored({0.5f, 0.5f}, icon, {gap, 0.0f}), art::restartIcon(),
                   "icon/restart", "RestartInEditor", [&c] { c.RestartInEditor(); });
    c.adsButtons.push_back(&h.gameObject());
    return h.gameObject();
}

// Star i of three: the middle one larger and higher, as on a podium.
RectDef starPlace(int i, float grow = 1.0f) {
    const float size = (i == 1 ? 230.0f : 180.0f) * grow;
    return RectDef::anchored({0.5f, 0.5f}, {size, size},
                             {(static_cast<float>(i) - 1.0f) * 240.0f, i == 1 ? 20.0f : -20.0f});
}

// One marker per level of the chapter; each places itself after the markers already there.
platform::Template levelMarker() {
    return {
        "LevelMarker", [](GameObject& root) {
            constexpr float kSize = 50.0f;
            constexpr float kStep = 74.0f;
            const std::size_t index = root.parent() ? root.parent()->children().size() - 1 : 0;
            root.addComponent<platform::RectTransform>(
                RectDef::anchored({0.0f, 0.5f}, {kSize, kSize}, {static_cast<float>(index) * kStep, 0.0f}));
            root.addComponent<platform::Image>(decoration(art::dot(), "icon/dot", art::kStarSlot));
            ui::createImage(root, "Light", RectDef::fill(), decoration(art::dot(), "icon/dot", art::kStar));
        }};
}

void chapterProgress(GameObject& panel, WinDialog& dialog) {
    GameObject& markers =
        ui::createRect(panel, "Levels", RectDef::anchored({0.5f, 1.0f}, {716.0f, 60.0f}, {0.0f, -520.0f}));
    dialog.lightTemplate = levelMarker();
    dialog.finishLevelInSameChapterContainer = &markers;
    GameObject& row = ui::createRect(panel, "ChapterStars",
                                     RectDef::anchored({0.5f, 1.0f}, {716.0f, 70.0f}, {0.0f, -610.0f}));
    ui::createImage(row, "Star", RectDef::anchored({0.0f, 0.5f}, {64.0f, 64.0f}),
                    decoration(art::star(), "icon/star", art::kStar));
    GameObject& track =
        ui::createImage(row, "Bar", RectDef::anchored({0.5f, 0.5f}, {440.0f, 34.0f}, {-30.0f, 0.0f}),
                        rounded(art::kBarBack, 17.0f, false))
            .gameObject();
    ImageDef fill = rounded(art::kStar, 17.0f, false);
    fill.fill = platform::ImageFill::Horizontal;
    fill.fillAmount = 0.0f;
    dialog.finishLevelProgress = &ui::createImage(track, "Fill", RectDef::fill(), fill);
    dialog.finishLevelText = &ui::createText(
        row, "Count", RectDef::anchored({1.0f, 0.5f}, {170.0f, 70.0f}),
        {.fontSize = 46.0f, .color = art::kSoftText, .bold = true, .align = platform::TextAlign::Right});
}

WinDialog& winDialog(GameObject& canvas, GameUIController& c) {
    GameObject& root = inactive(ui::createRect(canvas, "WinDialog", RectDef::fill()));
    auto& dialog = root.addComponent<WinDialog>();
    GameObject& panel = dialogPanel(root, {880.0f, 1120.0f}, "Level complete!");
    const RectDef starsArea = RectDef::anchored({0.5f, 1.0f}, {760.0f, 300.0f}, {0.0f, -180.0f});
    GameObject& slots = ui::createRect(panel, "StarSlots", starsArea);
    dialog.StarsEffectContainer = &ui::createRect(panel, "StarEffects", starsArea);
    dialog.starsContainer = &ui::createRect(panel, "Stars", starsArea);
    for (int i = 0; i < WinDialog::kMaxStars; ++i) {
        ui::createImage(slots, "Slot", starPlace(i), decoration(art::star(), "icon/star", art::kStarSlot));
        inactive(ui::createImage(*dialog.StarsEffectContainer, "Burst", starPlace(i, 1.7f),
                                 decoration(art::starBurst(), "icon/starBurst", art::kStar))
                     .gameObject());
        inactive(ui::createImage(*dialog.starsContainer, "Star", starPlace(i),
                                 decoration(art::star(), "icon/star", art::kStar))
                     .gameObject());
    }
    chapterProgress(panel, dialog);
    wideButton(panel, "Next", RectDef::anchored({0.5f, 0.0f}, {620.0f, 150.0f}, {0.0f, 250.0f}), "Next level",
               "nextLevel", [&c] { c.nextLevel(); });
    dialog.adsButton = &dialogButtons(panel, c, true, "getHintViaVideoAdsInWinDialog",
                                      [&c] { c.getHintViaVideoAdsInWinDialog(); });
    return dialog;
}

FailDialog& failDialog(GameObject& canvas, GameUIController& c) {
    GameObject& root = inactive(ui::createRect(canvas, "FailDialog", RectDef::fill()));
    auto& dialog = root.addComponent<FailDialog>();
    GameObject& panel = dialogPanel(root, {880.0f, 780.0f}, "Oh no!");
    ui::createText(panel, "Reason", RectDef::anchored({0.5f, 1.0f}, {760.0f, 90.0f}, {0.0f, -170.0f}),
                   {.text = "The ball touched the edge.", .fontSize = 48.0f, .color = art::kSoftText});
    wideButton(panel, "Retry", RectDef::anchored({0.5f, 0.0f}, {620.0f, 150.0f}, {0.0f, 250.0f}), "Try again",
               "RestartInEditor", [&c] { c.RestartInEditor(); });
    dialogButtons(panel, c, false, "getHintViaVideoAdsInFailDialog",
                  [&c] { c.getHintViaVideoAdsInFailDialog(); });
    return dialog;
}

// --- Settings and toast ----------------------------------------------------------------------------------

// The music and sound switches, in a small panel under the settings button; a touch anywhere else closes it.
void settingsMenu(GameObject& canvas, GameUIController& c) {
    GameObject& root = inactive(ui::createRect(canvas, "Settings", RectDef::fill()));
    c.settingsMenu = &root;
    Button& away = ui::createButton(root, "Away", RectDef::fill(), {.color = {0.0f, 0.0f, 0.0f, 0.0f}},
                                    {.handler = "closeSettings"});
    away.addListener([&c] { c.closeSettings(); });
    GameObject& panel =
        ui::createImage(root, "Panel",
                        RectDef::anchored({1.0f, 1.0f}, {330.0f, 170.0f}, {-kMargin, -kTopBarHeight}),
                        rounded(art::kPanel, 40.0f))
            .gameObject();
    const Vector2 icon{kIconSize, kIconSize};
    Button& music =
        ui::createButton(panel, "Music", RectDef::anchored({0.0f, 0.5f}, icon, {30.0f, 0.0f}),
                         picture(musicIcons()[0], "icon/musicOn"), {.handler = "OnBGSettingClick"});
    auto& musicSwitch = music.gameObject().addComponent<AudioBGSetting>();
    musicSwitch.Icons = musicIcons();
    music.addListener([&musicSwitch] { musicSwitch.OnBGSettingClick(); });
    Button& sound =
        ui::createButton(panel, "Sound", RectDef::anchored({1.0f, 0.5f}, icon, {-30.0f, 0.0f}),
                         picture(soundIcons()[0], "icon/soundOn"), {.handler = "OnEffectSettingClick"});
    auto& soundSwitch = sound.gameObject().addComponent<AudioEffectSetting>();
    soundSwitch.Icons = soundIcons();
    sound.addListener([&soundSwitch] { soundSwitch.OnEffectSettingClick(); });
}

Toast& toast(GameObject& canvas) {
    GameObject& root = inactive(
        ui::createRect(canvas, "Toast", RectDef::anchored({0.5f, 0.0f}, {920.0f, 130.0f}, {0.0f, 320.0f})));
    auto& t = root.addComponent<Toast>();
    ui::createImage(root, "Background", RectDef::fill(), rounded(art::kToast, 56.0f, false));
    t.infoText = &ui::createText(root, "Message", RectDef::fill(24.0f), {.fontSize = 48.0f, .color = kWhite});
    return t;
}

}  // namespace

void buildPlayScreen(platform::Engine& e, GameUIController& screen) {
    GameObject& canvas = ui::createCanvas(e, "Canvas");
    topBar(canvas, screen);
    inkDisplay(canvas, screen);
    screen.winDialog = &winDialog(canvas, screen);
    screen.failDialog = &failDialog(canvas, screen);
    settingsMenu(canvas, screen);
    screen.toast = &toast(canvas);
    // The rating prompt's backdrop, raised at a win that may lead to the prompt.
    screen.rateBg = &inactive(
        ui::createImage(canvas, "RateBg", RectDef::fill(), {.color = art::kShade, .raycastTarget = false})
            .gameObject());
}

}  // namespace Scenes
