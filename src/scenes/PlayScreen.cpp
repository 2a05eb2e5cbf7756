#include "scenes/PlayScreen.h"

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UIFactory.h"
#include "scenes/AudioSwitches.h"
#include "scenes/Looks.h"
#include "scenes/PlayScreenArt.h"
#include "scenes/Toasts.h"
#include "ui/FailDialog.h"
#include "ui/GameUIController.h"
#include "ui/LinkOpener.h"
#include "ui/Toast.h"
#include "ui/WinDialog.h"

namespace Scenes {
namespace {

namespace ui = platform::ui;
namespace art = PlayScreenArt;
using looks::kWhite;
using looks::rounded;
using platform::AnimKey;
using platform::AnimProperty;
using platform::Button;
using platform::GameObject;
using platform::ImageDef;
using platform::RectDef;
using platform::TextDef;
using platform::Vector2;

// The HUD keeps to a band this tall across the top, so the play field shows as much as it can.
constexpr float kTopBarHeight = kPlayTopBar;
constexpr int kIcon = PlayScreenArt::kHudIconSize;
constexpr int kDialogIcon = 150;
constexpr float kMargin = 28.0f;
constexpr float kGap = 18.0f;

Vector2 square(int size) { return {static_cast<float>(size), static_cast<float>(size)}; }

// A picture in its own colours; `catches` lets it take the pointer.
ImageDef picture(std::shared_ptr<platform::Sprite> sprite, std::string name, bool catches = true) {
    return {.sprite = std::move(sprite), .picture = std::move(name), .raycastTarget = catches};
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
    Button& b = ui::createButton(parent, name, rect, rounded(art::kPrimary, 44.0f), {.handler = handler},
                                 {.text = label, .fontSize = 60.0f, .color = kWhite, .bold = true});
    b.addListener(std::move(onClick));
    return b;
}

GameObject& inactive(GameObject& o) {
    o.setActive(false);
    return o;
}

// Plays `state` whenever the object first runs: a one-off entrance, or a loop while it shows.
void animate(GameObject& o, platform::AnimState state) {
    const std::string name = state.name;
    o.addComponent<platform::Animator>(platform::AnimatorDef{.states = {std::move(state)}, .initial = name});
}

// --- HUD -------------------------------------------------------------------------------------------------

// Home and restart on the left, settings and hint on the right, and between them a card with the level
// label over the ink display. The band itself is open: the field shows, and can be drawn on, between them.
// As wide as the reference canvas, over the play area, also when a wide window adds room at the sides.
void topBar(GameObject& canvas, GameUIController& c) {
    GameObject& bar =
        ui::createRect(canvas, "TopBar", RectDef::anchored({0.5f, 1.0f}, {1080.0f, kTopBarHeight}));
    c.topMenu = bar.getComponent<platform::RectTransform>();
    const Vector2 icon = square(kIcon);
    iconButton(bar, "Home", RectDef::anchored({0.0f, 0.5f}, icon, {kMargin, 0.0f}), art::homeIcon(kIcon),
               "icon/home", "demoOnHomeClick", [&c] { c.demoOnHomeClick(); });
    iconButton(bar, "Restart", RectDef::anchored({0.0f, 0.5f}, icon, {kMargin + kIcon + kGap, 0.0f}),
               art::restartIcon(kIcon), "icon/restart", "RestartInEditor", [&c] { c.RestartInEditor(); });
    // The card and its label change only with the level, so they are copied from a kept picture.
    constexpr float kCardHeight = 150.0f;
    RectDef card = RectDef::anchored({0.5f, 0.5f}, {460.0f, kCardHeight});
    card.keepLayer = true;
    GameObject& cardObject = ui::createImage(bar, "Card", card, rounded(art::kPanel, 32.0f)).gameObject();
    // 16 units below the bar's top edge.
    const float labelTop = -16.0f + (kTopBarHeight - kCardHeight) * 0.5f;
    c.levelLable = &ui::createText(cardObject, "Level",
                                   RectDef::anchored({0.5f, 1.0f}, {420.0f, 70.0f}, {0.0f, labelTop}),
                                   {.fontSize = 54.0f, .color = art::kInkText, .bold = true});
    iconButton(bar, "SettingsButton", RectDef::anchored({1.0f, 0.5f}, icon, {-kMargin - kIcon - kGap, 0.0f}),
               art::settingsIcon(kIcon), "icon/settings", "openSettings", [&c] { c.openSettings(); });
    constexpr int kRing = kIcon * 3 / 2;
    RectDef ring = RectDef::anchored({1.0f, 0.5f}, square(kRing), {-kMargin - kIcon * 0.5f, 0.0f});
    ring.pivot = {0.5f, 0.5f};
    GameObject& highlight =
        inactive(ui::createImage(bar, "HintHighlight", ring,
                                 picture(art::highlightRing(kRing), "icon/highlight", false))
                     .gameObject());
    animate(highlight,
            {.name = "pulse",
             .tracks = {{.property = AnimProperty::Scale,
                         .keys = {{0.0f, {0.92f, 0.92f}}, {0.6f, {1.08f, 1.08f}}, {1.2f, {0.92f, 0.92f}}},
                         .ease = platform::Ease::InOutQuad}},
             .loop = true});
    c.highLightHint = &highlight;
    Button& hint =
        iconButton(bar, "Hint", RectDef::anchored({1.0f, 0.5f}, icon, {-kMargin, 0.0f}), art::hintIcon(kIcon),
                   "icon/hint", "getHintViaVideoAdsInGame", [&c] { c.getHintViaVideoAdsInGame(); });
    c.HintIconInTopBar = hint.gameObject().getComponent<platform::Image>();
    c.HintIconWithVideo = art::hintVideoIcon(kIcon);
    c.HintIconWithoutVideo = art::hintIcon(kIcon);
    c.adsButtons.push_back(&hint.gameObject());
}

// The remaining ink under the level label: a drop, the bar and the percentage.
void inkDisplay(GameObject& canvas, GameUIController& c) {
    GameObject& ink =
        ui::createRect(canvas, "Ink", RectDef::anchored({0.5f, 1.0f}, {420.0f, 56.0f}, {0.0f, -100.0f}));
    c.inkContent = ink.getComponent<platform::RectTransform>();
    constexpr int kDrop = 44;
    ui::createImage(ink, "Drop", RectDef::anchored({0.0f, 0.5f}, square(kDrop), {6.0f, 0.0f}),
                    picture(art::inkDrop(kDrop), "icon/inkDrop", false));
    const ui::SliderLook look{.track = rounded(art::kBarBack, 12.0f),
                              .fill = rounded(art::kInkFill, 12.0f, false),
                              .handle = {.color = {0.0f, 0.0f, 0.0f, 0.0f}, .raycastTarget = false},
                              .handleSize = {0.0f, 0.0f}};
    c.inkBar = &ui::createSlider(ink, "Bar", RectDef::anchored({0.5f, 0.5f}, {230.0f, 24.0f}, {-14.0f, 0.0f}),
                                 look, {.value = 1.0f, .interactable = false});
    c.inkNumber = &ui::createText(
        ink, "Percent", RectDef::anchored({1.0f, 0.5f}, {104.0f, 56.0f}),
        {.fontSize = 40.0f, .color = art::kInkText, .bold = true, .align = platform::TextAlign::Right});
}

// --- Dialogs ---------------------------------------------------------------------------------------------

// A white panel in a teal frame, popping in. No dimmed backdrop: a translucent layer over
// the whole screen would cost more than the play field itself wherever it is drawn in software.
GameObject& dialogPanel(GameObject& root, Vector2 size, const char* title) {
    animate(root, {.name = "open",
                   .tracks = {{.property = AnimProperty::Scale,
                               .keys = {{0.0f, {0.85f, 0.85f}}, {0.3f, {1.0f, 1.0f}}},
                               .ease = platform::Ease::OutBack},
                              {.property = AnimProperty::Alpha,
                               .keys = {{0.0f, {0.0f, 0.0f}}, {0.15f, {1.0f, 0.0f}}}}}});
    // A dim over the field, so level pieces beside the panel do not read as parts of it. One flat quad;
    // it takes no touches, as the field behind took none before.
    ui::createImage(root, "Dim", RectDef::fill(), {.color = art::kShade, .raycastTarget = false});
    // At rest the panel is copied from a kept picture: drawn shape by shape it cost a fifth of a frame.
    RectDef place = RectDef::anchored({0.5f, 0.5f}, size, {0.0f, 40.0f});
    place.keepLayer = true;
    GameObject& panel = ui::createImage(root, "Panel", place, rounded(art::kButton, 44.0f)).gameObject();
    ui::createImage(panel, "Inside", RectDef::fill(10.0f), rounded(art::kPanel, 34.0f));
    ui::createText(panel, "Title", RectDef::anchored({0.5f, 1.0f}, {size.x - 80.0f, 120.0f}, {0.0f, -46.0f}),
                   {.text = title, .fontSize = 68.0f, .color = art::kInkText, .bold = true});
    return panel;
}

// Home, hint and restart (unless the dialog has it as its main button), in a row along the panel's bottom.
GameObject& dialogButtons(GameObject& panel, GameUIController& c, bool restart, const char* hintHandler,
                          std::function<void()> hint) {
    GameObject& row = ui::createRect(panel, "Buttons",
                                     RectDef::anchored({0.5f, 0.0f}, {700.0f, kDialogIcon}, {0.0f, 60.0f}));
    const Vector2 icon = square(kDialogIcon);
    const float gap = restart ? 220.0f : 130.0f;
    // Without a restart, home and hint share the row as a block, so home moves to the middle when the hint
    // is hidden (it is while the hint shows).
    if (!restart)
        row.addComponent<platform::LayoutGroup>(
            platform::LayoutGroupDef{.kind = platform::LayoutKind::Horizontal,
                                     .spacing = {2.0f * gap - kDialogIcon, 0.0f},
                                     .childAlignment = {0.5f, 0.5f}});
    iconButton(row, "Home", RectDef::anchored({0.5f, 0.5f}, icon, {-gap, 0.0f}), art::homeIcon(kDialogIcon),
               "icon/home", "demoOnHomeClick", [&c] { c.demoOnHomeClick(); });
    // The hint sits between the other two, so the row stays balanced when a perfect win hides it.
    Button& h = iconButton(row, "Hint", RectDef::anchored({0.5f, 0.5f}, icon, {restart ? 0.0f : gap, 0.0f}),
                           art::hintIcon(kDialogIcon), "icon/hint", hintHandler, std::move(hint));
    if (restart)
        iconButton(row, "Restart", RectDef::anchored({0.5f, 0.5f}, icon, {gap, 0.0f}),
                   art::restartIcon(kDialogIcon), "icon/restart", "RestartInEditor",
                   [&c] { c.RestartInEditor(); });
    c.adsButtons.push_back(&h.gameObject());
    return h.gameObject();
}

// Star i of three: the middle one larger and higher, as on a podium.
int starSize(int i) { return i == 1 ? 220 : 172; }
RectDef starPlace(int i, int size) {
    return RectDef::anchored({0.5f, 0.5f}, square(size),
                             {(static_cast<float>(i) - 1.0f) * 240.0f, i == 1 ? 20.0f : -20.0f});
}

// One marker per level of the chapter, lit for a solved one; the row lays them out.
platform::Template levelMarker() {
    return {
        "LevelMarker", [](GameObject& root) {
            constexpr int kSize = 50;
            root.addComponent<platform::RectTransform>(RectDef::anchored({0.0f, 0.5f}, square(kSize)));
            root.addComponent<platform::Image>(picture(art::dot(kSize, art::kStarSlot), "icon/dot", false));
            ui::createImage(root, "Light", RectDef::fill(),
                            picture(art::dot(kSize, art::kStar), "icon/dotLit", false));
        }};
}

void chapterProgress(GameObject& panel, WinDialog& dialog) {
    GameObject& markers =
        ui::createRect(panel, "Levels", RectDef::anchored({0.5f, 1.0f}, {716.0f, 60.0f}, {0.0f, -520.0f}));
    markers.addComponent<platform::LayoutGroup>(platform::LayoutGroupDef{
        .kind = platform::LayoutKind::Horizontal, .spacing = {28.0f, 0.0f}, .childAlignment = {0.5f, 0.5f}});
    dialog.lightTemplate = levelMarker();
    dialog.finishLevelInSameChapterContainer = &markers;
    GameObject& row = ui::createRect(panel, "ChapterStars",
                                     RectDef::anchored({0.5f, 1.0f}, {716.0f, 70.0f}, {0.0f, -610.0f}));
    dialog.chapterRows = {&markers, &row};
    constexpr int kStarIcon = 64;
    ui::createImage(row, "Star", RectDef::anchored({0.0f, 0.5f}, square(kStarIcon)),
                    picture(art::star(kStarIcon, art::kStar), "icon/star", false));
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

// The burst behind a star as it lands: it grows and fades, then goes.
void burst(GameObject& effects, int i) {
    const int size = starSize(i) * 7 / 4;
    GameObject& o = inactive(ui::createImage(effects, "Burst", starPlace(i, size),
                                             picture(art::starBurst(size), "icon/starBurst", false))
                                 .gameObject());
    animate(o,
            {.name = "burst",
             .tracks = {
                 {.property = AnimProperty::Scale,
                  .keys = {{0.0f, {0.5f, 0.5f}}, {0.7f, {1.15f, 1.15f}}},
                  .ease = platform::Ease::OutQuad},
                 {.property = AnimProperty::Alpha, .keys = {{0.0f, {1.0f, 0.0f}}, {0.7f, {0.0f, 0.0f}}}},
                 {.property = AnimProperty::Active, .keys = {{0.0f, {1.0f, 0.0f}}, {0.7f, {0.0f, 0.0f}}}}}});
}

WinDialog& winDialog(GameObject& canvas, GameUIController& c) {
    GameObject& root = inactive(ui::createRect(canvas, "WinDialog", RectDef::fill()));
    auto& dialog = root.addComponent<WinDialog>();
    GameObject& panel = dialogPanel(root, {880.0f, 1120.0f}, "Level complete!");
    const RectDef starsArea = RectDef::anchored({0.5f, 1.0f}, {760.0f, 300.0f}, {0.0f, -180.0f});
    dialog.starSlots = &ui::createRect(panel, "StarSlots", starsArea);
    dialog.StarsEffectContainer = &ui::createRect(panel, "StarEffects", starsArea);
    dialog.starsContainer = &ui::createRect(panel, "Stars", starsArea);
    for (int i = 0; i < WinDialog::kMaxStars; ++i) {
        const int size = starSize(i);
        ui::createImage(*dialog.starSlots, "Slot", starPlace(i, size),
                        picture(art::star(size, art::kStarSlot), "icon/starSlot", false));
        burst(*dialog.StarsEffectContainer, i);
        inactive(ui::createImage(*dialog.starsContainer, "Star", starPlace(i, size),
                                 picture(art::star(size, art::kStar), "icon/star", false))
                     .gameObject());
    }
    chapterProgress(panel, dialog);
    Button& next = wideButton(panel, "Next", RectDef::anchored({0.5f, 0.0f}, {620.0f, 150.0f}, {0.0f, 250.0f}),
                              "Next level", "nextLevel", [&c] { c.nextLevel(); });
    dialog.nextLabel = next.gameObject().getComponentInChildren<platform::Text>(true);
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
    // Under the settings button of the HUD, which keeps to the middle 1080 units of a wide screen.
    constexpr Vector2 kPanel{330.0f, 170.0f};
    const float underButton = 540.0f - kMargin - kPanel.x * 0.5f;
    GameObject& panel = ui::createImage(root, "Panel", RectDef::anchored({0.5f, 1.0f}, kPanel, {underButton, -kTopBarHeight}),
                                        rounded(art::kPanel, 40.0f))
                            .gameObject();
    const Vector2 icon = square(kIcon);
    addMusicSwitch(panel, RectDef::anchored({0.0f, 0.5f}, icon, {32.0f, 0.0f}));
    addSoundSwitch(panel, RectDef::anchored({1.0f, 0.5f}, icon, {-32.0f, 0.0f}));
}

}  // namespace

void buildNotices(platform::Engine& e) {
    constexpr int kNoticesSortOrder = 120;  // over the consent dialog, whose policy link it reports on
    GameObject& canvas = ui::createCanvas(e, "Notices", {.sortOrder = kNoticesSortOrder});
    canvas.setPersistent(true);
    addToast(canvas).gameObject().setName(LinkOpener::kNoticeToast);
}

void buildPlayScreen(platform::Engine& e, GameUIController& screen) {
    GameObject& canvas = ui::createCanvas(e, "Canvas");
    topBar(canvas, screen);
    inkDisplay(canvas, screen);
    screen.winDialog = &winDialog(canvas, screen);
    screen.failDialog = &failDialog(canvas, screen);
    settingsMenu(canvas, screen);
    screen.toast = &addToast(canvas);
    // The rating prompt's backdrop, raised at a win that may lead to the prompt.
    screen.rateBg = &inactive(
        ui::createImage(canvas, "RateBg", RectDef::fill(), {.color = art::kShade, .raycastTarget = false})
            .gameObject());
}

}  // namespace Scenes
