// The start scene "Start": the start page, and the selection page with the chapter list, the level list and
// the player's own levels.
// Child positions are what the components find their parts by (see their headers); keep them in order.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/app/Application.h"
#include "platform/render/Camera.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UIFactory.h"
#include "scenes/Art.h"
#include "scenes/AudioSwitches.h"
#include "scenes/Scenes.h"
#include "scenes/StartArt.h"
#include "scenes/Toasts.h"
#include "progress/PlayerLevelFiles.h"
#include "start/ChapterImgHandler.h"
#include "start/ChapterManager.h"
#include "start/EachChapter.h"
#include "start/EachLevel.h"
#include "start/LevelClickHandler.h"
#include "start/LevelsManager.h"
#include "start/LockImgHandler.h"
#include "start/MyLevelTile.h"
#include "start/ResetLevelScroll.h"
#include "start/ResetScrollRect.h"
#include "start/SelectedPageController.h"
#include "start/StartPageSetting.h"
#include "start/UICanvasManager.h"

namespace Scenes {
namespace {

using platform::Button;
using platform::Color;
using platform::GameObject;
using platform::Handle;
using platform::ImageDef;
using platform::ImageShape;
using platform::RectDef;
using platform::TextDef;
using platform::Vector2;
namespace ui = platform::ui;

// Shared by the header bands, the bar behind them and the inset of the lists, so that a list
// starts exactly where its header ends.
constexpr float kHeaderHeight = 220.0f;
constexpr Vector2 kChapterTile{980.0f, 500.0f};
constexpr float kChapterGap = 40.0f;
// Two columns and the gap make 470 + 40 + 470 = 980, the width of a chapter tile, so the lists
// share their side margins.
constexpr Vector2 kLevelTile{470.0f, 830.0f};
constexpr Vector2 kLevelGap{40.0f, 44.0f};
// 150 taller than a game level's tile, to make room for the Edit and Share buttons under the
// stars. The fit is tight: the star row ends 831.3 below the tile's top and the buttons begin at
// 980 - 36 - 110 = 834.
constexpr Vector2 kMyLevelTile{470.0f, 980.0f};
constexpr float kListPadding = 40.0f;
// The level pictures are a quarter of a portrait screen: 9 by 16.
constexpr float kPictureAspect = 9.0f / 16.0f;

// Alignment and wrapping stay at their defaults; a caller that needs left-aligned or wrapped text
// changes the returned value before using it.
TextDef text(std::string s, float size, Color color = StartArt::kInkText, bool bold = false) {
    return {.text = std::move(s), .fontSize = size, .color = color, .bold = bold};
}

// The picture takes no presses, so a glyph laid over a button leaves them to the button
// underneath.
ImageDef icon(std::shared_ptr<platform::Sprite> sprite, const char* name, Color color) {
    return {.sprite = std::move(sprite),
            .picture = name,
            .color = color,
            .preserveAspect = true,
            .raycastTarget = false};
}

// A rect whose pivot is its centre, hung from the top of its parent: `top` is its top edge below the
// parent's top. The lists centre items by these pivots.
RectDef hungFromTop(Vector2 size, float x, float top) {
    // With the pivot at the centre, the offset has to include half the height: a chapter tile 500
    // tall with its top at 40 gets y = -40 - 250 = -290.
    RectDef d = RectDef::anchored({0.5f, 1.0f}, size, {x, -top - size.y * 0.5f});
    d.pivot = {0.5f, 0.5f};
    return d;
}

// The glyph is inset by 24% of the button's width on each side, so a 150 wide button shows it 78
// wide. The handler string goes into the button's definition and onClick is attached as a
// listener; keep the two in step when changing what a press does.
Button& roundButton(GameObject& parent, std::string name, const RectDef& rect,
                    std::shared_ptr<platform::Sprite> glyph, const char* glyphName, const char* handler,
                    std::function<void()> onClick) {
    Button& b =
        ui::createButton(parent, std::move(name), rect,
                         {.color = StartArt::kButton, .shape = ImageShape::Ellipse}, {.handler = handler});
    ui::createImage(b.gameObject(), "Glyph", RectDef::fill(rect.size.x * 0.24f),
                    icon(std::move(glyph), glyphName, {1, 1, 1, 1}));
    b.addListener(std::move(onClick));
    return b;
}

// The radius and the label both follow from the height, which keeps the ends half round at any
// size: 180 high gives a radius of 90 and a font of 75.6. The label isn't fitted to the width, so
// a longer one needs a wider rect.
Button& wideButton(GameObject& parent, std::string name, const RectDef& rect, std::string label, Color color,
                   const char* handler, std::function<void()> onClick) {
    Button& b = ui::createButton(
        parent, std::move(name), rect,
        {.color = color, .shape = ImageShape::RoundedRect, .cornerRadius = rect.size.y * 0.5f},
        {.handler = handler}, text(std::move(label), rect.size.y * 0.42f, {1, 1, 1, 1}, true));
    b.addListener(std::move(onClick));
    return b;
}

// A star picture with a count beside it: the count's text is the returned one.
platform::Text& starCount(GameObject& parent, std::string name, const RectDef& rect, float size) {
    GameObject& row = ui::createRect(parent, std::move(name), rect);
    ui::createImage(row, "Star", RectDef::anchored({0.0f, 0.5f}, {size, size}),
                    icon(StartArt::star(), "star", StartArt::kStar));
    RectDef label = RectDef::fill();
    label.anchorMin = {0.0f, 0.0f};
    // Narrows the label by 1.15 star widths and shifts it right by half of that, so its right edge
    // stays put and the left one clears the star. In a 230 wide row with an 80 star, the text is
    // 138 wide and runs from 92 to 230.
    label.size = {-size * 1.15f, 0.0f};
    label.position = {size * 0.575f, 0.0f};
    TextDef def = text("0", size * 0.8f, StartArt::kInkText, true);
    def.align = platform::TextAlign::Left;
    return ui::createText(row, "Count", label, def);
}

// Where a level picture goes: a grey card saying "no picture", which a clear image over it lets show.
GameObject& pictureFrame(GameObject& parent, const RectDef& rect) {
    GameObject& frame = ui::createImage(parent, "Frame", rect,
                                        {.color = StartArt::kNoPicture,
                                         .shape = ImageShape::RoundedRect,
                                         .cornerRadius = 14.0f,
                                         .raycastTarget = false})
                            .gameObject();
    // Made before anything the caller adds to the frame, so the picture comes to lie over the
    // words. It also makes the words child 0, and the caller's picture child 1.
    ui::createText(frame, "NoPicture", RectDef::fill(), text("no picture", 38.0f, StartArt::kSoftText));
    return frame;
}

// The card under a list tile, or standing in for the tiles.
ImageDef tileCard() {
    return {.color = StartArt::kCard,
            .shape = ImageShape::RoundedRect,
            .cornerRadius = 36.0f,
            .raycastTarget = false};
}

// A level tile's picture, below the tile's top line (its number or name).
constexpr float kTilePictureWidth = 336.0f;
constexpr float kTilePictureTop = 110.0f;

// The height follows from the width: 336 / (9 / 16) = 597.3, so the picture ends 707.3 below the
// tile's top. The stars of a player's level are placed from the same constants and move along with
// a change; those of a game level hang from the tile's bottom and have to be checked by hand.
GameObject& tilePicture(GameObject& tile) {
    return pictureFrame(
        tile, RectDef::anchored({0.5f, 1.0f}, {kTilePictureWidth, kTilePictureWidth / kPictureAspect},
                                {0.0f, -kTilePictureTop}));
}

// A scrolling list filling its panel below the header, its content `height` tall.
platform::ScrollView& listBelowHeader(GameObject& panel, std::string name, float height) {
    RectDef view = RectDef::fill();
    // On a filling rect a negative size shrinks it, here by the header's height; the shift down by
    // half of that keeps the bottom edge where it was. The content doesn't grow with its children,
    // so callers work out `height` from their rows and then add the tiles to child 0 of the scroll
    // view, which is the content.
    view.size = {0.0f, -kHeaderHeight};
    view.position = {0.0f, -kHeaderHeight * 0.5f};
    return ui::createScrollView(panel, std::move(name), view, {}, RectDef::horizontalBand(1.0f, height));
}

// --- Start page -------------------------------------------------------------------------------------

void settingsGroup(GameObject& page, Handle<StartScene::UICanvasManager> manager) {
    constexpr float kButton = 150.0f;
    // Above the ad banner's strip (150 units) at the bottom of the screen.
    constexpr float kRow = 320.0f;
    // Fixed at 1080 wide and centred, so that on a wide screen the row keeps to the middle and
    // offsets from its left edge still match the buttons placed below.
    GameObject& group =
        ui::createRect(page, "Settings", RectDef::anchored({0.5f, 0.0f}, {1080.0f, kButton}, {0.0f, kRow}));
    auto& setting = group.addComponent<StartScene::StartPageSetting>();
    // The fold button needs the component now, but the component's button and animator pointers
    // are filled in further down. This works because the callback runs on a press, after the whole
    // page has been built.
    Handle<StartScene::StartPageSetting> settingHandle = setting;
    // Child 0: the fold button; child 1: the group it unfolds (music and sound), which hears the fold's end.
    roundButton(group, "SettingButton", RectDef::anchored({0.0f, 0.5f}, {kButton, kButton}, {70.0f, 0.0f}),
                StartArt::menu(), "menu", "OnSettingBtnClick", [settingHandle] {
                    if (settingHandle) settingHandle->OnSettingBtnClick();
                });
    GameObject& fold =
        ui::createRect(group, "Fold", RectDef::anchored({0.0f, 0.5f}, {400.0f, kButton}, {250.0f, 0.0f}));
    auto& end = fold.addComponent<StartScene::AnimationEndEvent>();
    addMusicSwitch(fold, RectDef::anchored({0.0f, 0.5f}, {kButton, kButton}));
    addSoundSwitch(fold, RectDef::anchored({0.0f, 0.5f}, {kButton, kButton}, {190.0f, 0.0f}));
    // Starts folded. The open state's Active track switches the object on again, so no other code
    // needs to do it before playing that state.
    fold.setActive(false);

    // The three buttons the unfolded group covers, `x` from the left of the middle 1080 units, where the
    // rest of the page keeps on a wide screen.
    constexpr Vector2 kSide{230.0f, 130.0f};
    auto side = [&](const char* name, float x, const char* label, const char* handler,
                    std::function<void()> onClick) {
        // Turns a left edge measured within 1080 units into an offset from the centre: x = 280
        // gives 280 + 115 - 540 = -145. The extra 10 is half the difference between the 150 high
        // row and these 130 high buttons, which centres them on the fold button.
        const Vector2 at{x + kSide.x * 0.5f - 540.0f, kRow + 10.0f};
        return &wideButton(page, name, RectDef::anchored({0.5f, 0.0f}, kSide, at),
                           label, StartArt::kButton, handler, std::move(onClick))
                    .gameObject();
    };
    setting.voteBtn = side("Rate", 280.0f, "Rate", "OnRatingClick", [manager] {
        if (manager) manager->OnRatingClick();
    });
    // The fields don't follow the labels: shareBtn holds the Store button and rankBtn the Quit
    // button. The buttons are children of the page and not of the settings group, so the group's
    // own children stay the fold button and the fold.
    setting.shareBtn = side("Store", 540.0f, "Store", "GoFacebook", [manager] {
        if (manager) manager->GoFacebook();
    });
    setting.rankBtn = side("Quit", 800.0f, "Quit", "QuitApp", [manager] {
        if (manager) manager->QuitApp();
    });

    using platform::AnimKey;
    using platform::AnimProperty;
    using platform::AnimTrack;
    // The tracks find their target by the name "Fold", so it has to match the child's name above.
    // Active is set at time 0, because scaling or fading an object that is still off would show
    // nothing. The width grows from 0.2 to full in 0.25, overshooting a little through OutBack,
    // while the fade is done at 0.2.
    platform::AnimState open{
        .name = StartScene::StartPageSetting::OPEN_STATE,
        .tracks = {
            AnimTrack{"Fold", AnimProperty::Active, {AnimKey{0.0f, {1.0f, 0.0f}}}},
            AnimTrack{"Fold",
                      AnimProperty::Scale,
                      {AnimKey{0.0f, {0.2f, 1.0f}}, AnimKey{0.25f, {1.0f, 1.0f}}},
                      platform::Ease::OutBack},
            AnimTrack{
                "Fold", AnimProperty::Alpha, {AnimKey{0.0f, {0.0f, 0.0f}}, AnimKey{0.2f, {1.0f, 0.0f}}}}}};
    // The reverse of opening, with one difference in order: Active drops at 0.2, the moment the
    // width and the fade reach their last keys. Dropping it sooner would cut the movement short.
    platform::AnimState close{
        .name = StartScene::StartPageSetting::CLOSE_STATE,
        .tracks = {
            AnimTrack{"Fold",
                      AnimProperty::Scale,
                      {AnimKey{0.0f, {1.0f, 1.0f}}, AnimKey{0.2f, {0.2f, 1.0f}}},
                      platform::Ease::InQuad},
            AnimTrack{
                "Fold", AnimProperty::Alpha, {AnimKey{0.0f, {1.0f, 0.0f}}, AnimKey{0.2f, {0.0f, 0.0f}}}},
            AnimTrack{
                "Fold", AnimProperty::Active, {AnimKey{0.0f, {1.0f, 0.0f}}, AnimKey{0.2f, {0.0f, 0.0f}}}}}};
    // Placed on the group and not on the fold, since the tracks name the fold as a child, and the
    // fold itself gets switched off.
    auto& animator = group.addComponent<platform::Animator>(platform::AnimatorDef{.states = {open, close}});
    Handle<StartScene::AnimationEndEvent> endHandle = end;
    animator.addEndListener([endHandle](std::string_view state) {
        // The listener hears the end of both states. Passing on the end of opening as well would
        // tell the fold it had closed just after it unfolded.
        if (endHandle && state == StartScene::StartPageSetting::CLOSE_STATE) endHandle->CloseBtnEnd();
    });
    setting.btnAnimator = &animator;
}

// The title's parts share one anchor at 72% of the height and the menu buttons another at 52%, so
// on screens of other heights each set moves as a block and its inner distances stay the same.
// Handles to the manager are copied into the callbacks and tested when pressed.
void startPage(GameObject& root, Handle<StartScene::UICanvasManager> manager) {
    GameObject& page = ui::createRect(root, "StartPage", RectDef::fill());
    ui::createText(page, "Title", RectDef::anchored({0.5f, 0.72f}, {1000.0f, 220.0f}),
                   text("Inkfall", 190.0f, StartArt::kInkText, true));
    ui::createText(page, "Tagline", RectDef::anchored({0.5f, 0.72f}, {1000.0f, 90.0f}, {0.0f, -170.0f}),
                   text("Draw the way to the target", 54.0f, StartArt::kSoftText));
    ui::createImage(page, "Ball", RectDef::anchored({0.5f, 0.72f}, {90.0f, 90.0f}, {330.0f, 120.0f}),
                    {.color = Art::kBall, .shape = ImageShape::Ellipse, .raycastTarget = false});
    // Above the settings row; the player's own levels and the editor side by side below the game's, a size
    // smaller so "My levels" keeps a margin in its half.
    constexpr Vector2 kMenu{0.5f, 0.52f};
    wideButton(page, "Play", RectDef::anchored(kMenu, {600.0f, 180.0f}), "Play", StartArt::kPrimary,
               "EnterGameScene", [manager] {
                   if (manager) manager->EnterGameScene();
               });
    wideButton(page, "Levels", RectDef::anchored(kMenu, {600.0f, 150.0f}, {0.0f, -200.0f}), "Levels",
               StartArt::kButton, "ShowSelectedPage", [manager] {
                   if (manager) manager->ShowSelectedPage();
               });
    // Two 290 wide buttons centred at -155 and 155 cover -300 to -10 and 10 to 300: together as
    // wide as the 600 wide buttons above, with 20 between them.
    wideButton(page, "MyLevels", RectDef::anchored(kMenu, {290.0f, 130.0f}, {-155.0f, -380.0f}), "My levels",
               StartArt::kButton, "ShowMyLevels", [manager] {
                   if (manager) manager->ShowMyLevels();
               });
    wideButton(page, "Create", RectDef::anchored(kMenu, {290.0f, 130.0f}, {155.0f, -380.0f}), "Create",
               StartArt::kButton, "OpenEditor", [manager] {
                   if (manager) manager->OpenEditor();
               });
    settingsGroup(page, manager);
}

// --- Chapter list -----------------------------------------------------------------------------------

GameObject& header(GameObject& panel, const std::string& title, const char* backHandler,
                   std::function<void()> onBack) {
    // The back button is child 0 and the title child 1. The level panel fetches the title through
    // child(1), so anything new in the bar belongs after these two, as the totals and the Create
    // button are.
    GameObject& bar = ui::createRect(panel, "Header", RectDef::horizontalBand(1.0f, kHeaderHeight));
    roundButton(bar, "Back", RectDef::anchored({0.0f, 0.5f}, {130.0f, 130.0f}, {40.0f, 0.0f}),
                StartArt::back(), "back", backHandler, std::move(onBack));
    ui::createText(bar, "Title", RectDef::anchored({0.5f, 0.5f}, {600.0f, 120.0f}),
                   text(title, 80.0f, StartArt::kInkText, true));
    return bar;
}

void chapterTile(GameObject& content, int chapter, float top, std::vector<platform::RectTransform*>& rects) {
    GameObject& tile =
        ui::createRect(content, "Chapter" + std::to_string(chapter), hungFromTop(kChapterTile, 0.0f, top));
    auto& each = tile.addComponent<StartScene::EachChapter>();
    // The callers go through the chapters in order, so the place in this list stands for the
    // chapter: chapter 1 is entry 0.
    rects.push_back(tile.getComponent<platform::RectTransform>());
    // 500 - 60 = 440 high gives 247.5 wide at 9 by 16. The frame is 12 larger each way and the
    // picture is inset by 6 on every side, so the picture comes out at exactly this size.
    const float pictureHeight = kChapterTile.y - 60.0f;
    const float pictureWidth = pictureHeight * kPictureAspect;

    // Child 0: the card, pressed to open the chapter; the picture of its first level on it.
    Button& face =
        ui::createButton(tile, "Face", RectDef::fill(),
                         {.color = StartArt::kCard, .shape = ImageShape::RoundedRect, .cornerRadius = 36.0f},
                         {.handler = "ChapterImgHandler"});
    // No listener is added to this button, unlike those made by roundButton and wideButton; the
    // handler component sits on the button's own object instead.
    face.gameObject().addComponent<StartScene::ChapterImgHandler>();
    GameObject& frame = pictureFrame(
        face.gameObject(),
        RectDef::anchored({0.0f, 0.5f}, {pictureWidth + 12.0f, pictureHeight + 12.0f}, {24.0f, 0.0f}));
    // Takes no presses, so that a press on the picture still lands on the face below it.
    each.ChapterSreenShot = &ui::createImage(frame, "Picture", RectDef::fill(6.0f), {.raycastTarget = false});

    // The frame ends at 24 + 259.5 = 283.5 and the text begins at 327.5, which leaves 44 between
    // them.
    const float textLeft = pictureWidth + 80.0f;
    auto leftAligned = [&](Vector2 size, float y) {
        RectDef d = RectDef::anchored({0.0f, 1.0f}, size, {textLeft, y});
        return d;
    };
    // Child 1: the stars out of 30; child 2: a mark per level with its tick as child 0.
    starCount(tile, "Stars", leftAligned({400.0f, 80.0f}, -170.0f), 70.0f);
    GameObject& marks =
        ui::createRect(tile, "Levels", leftAligned({kChapterTile.x - textLeft - 40.0f, 130.0f}, -280.0f));
    for (int l = 0; l < 10; ++l) {
        // Two rows of five. Level 8 is l = 7, so x = 2 * 110 = 220 and y = -68, and with marks 56
        // high the rows stand 12 apart.
        const float x = static_cast<float>(l % 5) * 110.0f;
        const float y = l < 5 ? 0.0f : -68.0f;
        GameObject& mark =
            ui::createImage(marks, "Mark" + std::to_string(l + 1),
                            RectDef::anchored({0.0f, 1.0f}, {56.0f, 56.0f}, {x, y}),
                            {.color = StartArt::kSlot, .shape = ImageShape::Ellipse, .raycastTarget = false})
                .gameObject();
        ui::createImage(mark, "Tick", RectDef::fill(),
                        {.color = StartArt::kPrimary, .shape = ImageShape::Ellipse, .raycastTarget = false});
        // Hung under the tick, which is child 0 of the mark, and not under the mark itself, so
        // that hiding the tick hides its glyph too.
        ui::createImage(*mark.child(0), "Glyph", RectDef::fill(10.0f),
                        icon(StartArt::tick(), "tick", {1, 1, 1, 1}));
    }
    // Added after the stars and the marks although it is shown above them, because those two have
    // to stay children 1 and 2. The lambda is called on the spot, just to set the alignment that
    // text() has no argument for.
    each.chapterName = &ui::createText(tile, "Name", leftAligned({500.0f, 100.0f}, -50.0f), [] {
        TextDef d = text("", 64.0f, StartArt::kInkText, true);
        d.align = platform::TextAlign::Left;
        return d;
    }());
    GameObject& passed =
        ui::createImage(tile, "Passed", RectDef::anchored({1.0f, 1.0f}, {96.0f, 96.0f}, {-40.0f, -40.0f}),
                        {.color = StartArt::kPrimary, .shape = ImageShape::Ellipse, .raycastTarget = false})
            .gameObject();
    ui::createImage(passed, "Glyph", RectDef::fill(18.0f), icon(StartArt::tick(), "tick", {1, 1, 1, 1}));
    each.passSymbolGO = &passed;

    // The lock covers the card; child 1 of it is the notice a press on it shows.
    Button& lock =
        ui::createButton(tile, "Lock", RectDef::fill(),
                         {.color = StartArt::kShade, .shape = ImageShape::RoundedRect, .cornerRadius = 36.0f},
                         {.handler = "LockImgHandler", .pressed = {1, 1, 1, 1}});
    lock.gameObject().addComponent<StartScene::LockImgHandler>();
    // In the corner where an open chapter shows its passed mark: the lock and the stars it needs.
    GameObject& need = ui::createRect(lock.gameObject(), "Need",
                                      RectDef::anchored({1.0f, 1.0f}, {250.0f, 250.0f}, {-30.0f, -40.0f}));
    ui::createImage(need, "Icon", RectDef::anchored({0.5f, 1.0f}, {130.0f, 130.0f}),
                    icon(StartArt::lock(), "lock", {1, 1, 1, 1}));
    platform::Text& needed = starCount(
        need, "StarsNeeded", RectDef::anchored({0.5f, 0.0f}, {230.0f, 90.0f}, {0.0f, 10.0f}), 76.0f);
    // starCount writes in dark ink, which would hardly show on the dark shade, so the number is
    // turned white.
    needed.setColor({1, 1, 1, 1});
    each.StarNeeded = &needed;
    GameObject& notice = ui::createImage(lock.gameObject(), "Notice",
                                         RectDef::anchored({0.5f, 0.0f}, {880.0f, 110.0f}, {0.0f, 24.0f}),
                                         {.color = StartArt::kCard,
                                          .shape = ImageShape::RoundedRect,
                                          .cornerRadius = 55.0f,
                                          .raycastTarget = false})
                             .gameObject();
    ui::createText(notice, "Text", RectDef::fill(), text("Collect more stars to open this chapter", 44.0f));
    each.lockImgGO = &lock.gameObject();
}

void chapterPanel(GameObject& page, Handle<StartScene::UICanvasManager> manager) {
    GameObject& panel = ui::createRect(page, "ChapterPanel", RectDef::fill());
    GameObject& bar = header(panel, "Chapters", "ShowStartPage", [manager] {
        if (manager) manager->ShowStartPage();
    });
    // The manager gets a scene object of its own, outside the panel, so hiding the selection page
    // doesn't switch it off. The level list's manager, in contrast, sits on its own panel and goes
    // on and off with it.
    auto& chapters = panel.engine().createObject("ChapterManager").addComponent<StartScene::ChapterManager>();
    chapters.totalStarText = &starCount(
        bar, "TotalStars", RectDef::anchored({1.0f, 0.5f}, {230.0f, 90.0f}, {-40.0f, 0.0f}), 80.0f);

    // Eleven rows, for ten chapters and the closing card, with ten gaps between them: 80 + 5500 +
    // 400 = 5980. Adding a chapter means changing this sum, the loop below and the card's position
    // together.
    platform::ScrollView& scroll = listBelowHeader(
        panel, "ChapterList", kListPadding * 2.0f + 11.0f * kChapterTile.y + 10.0f * kChapterGap);
    GameObject& content = *scroll.gameObject().child(0);
    auto& placement = scroll.gameObject().addComponent<StartScene::ResetScrollRect>();
    placement.scrollRect.scrollView = &scroll;
    // Chapter 3, for instance, gets its top at 40 + 2 * 540 = 1120.
    for (int c = 1; c <= 10; ++c)
        chapterTile(content, c, kListPadding + static_cast<float>(c - 1) * (kChapterTile.y + kChapterGap),
                    placement.chapterTransform);
    // The item after the tenth chapter, where the list waits after the last level.
    GameObject& more = ui::createImage(content, "More",
                                       hungFromTop(kChapterTile, 0.0f,
                                                   kListPadding + 10.0f * (kChapterTile.y + kChapterGap)),
                                       {.color = StartArt::kBar,
                                        .shape = ImageShape::RoundedRect,
                                        .cornerRadius = 36.0f,
                                        .raycastTarget = false})
                           .gameObject();
    ui::createText(more, "Text", RectDef::fill(),
                   text("More chapters are on the way", 56.0f, StartArt::kSoftText));
    // Has to follow the loop, so that the card is entry 10, right behind the ten chapters.
    placement.chapterTransform.push_back(more.getComponent<platform::RectTransform>());
}

// --- Level list -------------------------------------------------------------------------------------

void levelTile(GameObject& content, int position, std::vector<platform::RectTransform*>& rects) {
    // `position` counts from 1 and fills the rows from left to right. Position 4 gives column 1
    // and row 1, so x = 0.5 * 510 = 255 and top = 40 + 874 = 914; the left column has x = -255.
    const int column = (position - 1) % 2;
    const int row = (position - 1) / 2;
    const float x = (static_cast<float>(column) - 0.5f) * (kLevelTile.x + kLevelGap.x);
    const float top = kListPadding + static_cast<float>(row) * (kLevelTile.y + kLevelGap.y);
    GameObject& tile =
        ui::createRect(content, "Level" + std::to_string(position), hungFromTop(kLevelTile, x, top));
    auto& each = tile.addComponent<StartScene::EachLevel>();
    rects.push_back(tile.getComponent<platform::RectTransform>());

    // 0 the card, 1 the solved image, 2 the number, 3 the picture frame with the pressed picture two levels
    // below the tile, 4 and 5 the star slots, 6 to 8 the stars.
    ui::createImage(tile, "Card", RectDef::fill(), tileCard());
    GameObject& solved =
        ui::createImage(tile, "Solved", RectDef::anchored({1.0f, 1.0f}, {80.0f, 80.0f}, {-18.0f, -18.0f}),
                        {.color = StartArt::kPrimary, .shape = ImageShape::Ellipse, .raycastTarget = false})
            .gameObject();
    ui::createText(tile, "Number", RectDef::anchored({0.0f, 1.0f}, {200.0f, 100.0f}, {30.0f, -8.0f}), [] {
        TextDef d = text("", 70.0f, StartArt::kInkText, true);
        d.align = platform::TextAlign::Left;
        return d;
    }());
    GameObject& frame = tilePicture(tile);
    // The face's own image doubles as the level's picture, so it starts without a look of its own.
    // It has to stay a direct child of the frame: another layer in between would break the
    // two-levels-down rule noted above.
    Button& face = ui::createButton(frame, "Face", RectDef::fill(4.0f), {}, {.handler = "LevelClickHandler"});
    face.gameObject().addComponent<LevelClickHandler>();
    each.levelScreenshot = face.gameObject().getComponent<platform::Image>();
    // Added late without harm, because it becomes a child of the solved image and leaves the
    // tile's own numbering alone.
    ui::createImage(solved, "Glyph", RectDef::fill(14.0f), icon(StartArt::tick(), "tick", {1, 1, 1, 1}));

    const float starsY = 30.0f;
    GameObject& slots =
        ui::createRect(tile, "StarSlots", RectDef::anchored({0.5f, 0.0f}, {330.0f, 100.0f}, {0.0f, starsY}));
    for (int s = 0; s < 3; ++s)
        ui::createImage(
            slots, "Slot" + std::to_string(s + 1),
            RectDef::anchored({0.5f, 0.5f}, {96.0f, 96.0f}, {(static_cast<float>(s) - 1.0f) * 110.0f, 0.0f}),
            icon(StartArt::star(), "star", StartArt::kSlot));
    // Empty and without size; it just occupies child 5. Without it the three stars would move up
    // to 5 to 7 and no longer be found at 6 to 8.
    ui::createRect(tile, "Spare", RectDef::anchored({0.5f, 0.0f}, {0.0f, 0.0f}));
    // These stars are children of the tile and not of the slot row, so they need their own offset
    // to lie exactly on the slots: a 96 high slot centred in the 100 high row starts 2 above the
    // row's bottom, hence starsY + 2.
    for (int s = 0; s < 3; ++s)
        ui::createImage(tile, "Star" + std::to_string(s + 1),
                        RectDef::anchored({0.5f, 0.0f}, {96.0f, 96.0f},
                                          {(static_cast<float>(s) - 1.0f) * 110.0f, starsY + 2.0f}),
                        icon(StartArt::star(), "star", StartArt::kStar));
}

// Takes the page controller and not the canvas manager, since going back from here leads to the
// chapter list within the same page. The title is left empty and given to the levels manager to
// fill.
void levelPanel(GameObject& page, Handle<StartScene::SelectedPageController> pages) {
    GameObject& panel = ui::createRect(page, "LevelPanel", RectDef::fill());
    GameObject& bar = header(panel, "", "EnterChapterPanel", [pages] {
        if (pages) pages->EnterChapterPanel();
    });
    auto& levels = panel.addComponent<StartScene::LevelsManager>();
    levels.chapterName = bar.child(1)->getComponent<platform::Text>();
    GameObject& totals =
        ui::createRect(bar, "Totals", RectDef::anchored({1.0f, 0.5f}, {260.0f, 180.0f}, {-30.0f, 0.0f}));
    levels.starCountText =
        &starCount(totals, "Stars", RectDef::anchored({0.0f, 1.0f}, {260.0f, 80.0f}), 64.0f);
    GameObject& passedRow =
        ui::createRect(totals, "Passed", RectDef::anchored({0.0f, 0.0f}, {260.0f, 80.0f}));
    ui::createImage(passedRow, "Tick", RectDef::anchored({0.0f, 0.5f}, {64.0f, 64.0f}),
                    {.color = StartArt::kPrimary, .shape = ImageShape::Ellipse, .raycastTarget = false});
    ui::createImage(*passedRow.child(0), "Glyph", RectDef::fill(12.0f),
                    icon(StartArt::tick(), "tick", {1, 1, 1, 1}));
    RectDef label = RectDef::fill();
    // Leaves 74 on the left, for the 64 wide tick and a gap of 10; moving the label by half of
    // that keeps its right edge at the row's end.
    label.size = {-74.0f, 0.0f};
    label.position = {37.0f, 0.0f};
    TextDef passedText = text("0/10", 52.0f, StartArt::kInkText, true);
    passedText.align = platform::TextAlign::Left;
    levels.passedLevelText = &ui::createText(passedRow, "Count", label, passedText);

    // Ten levels in two columns make five rows and four gaps: 80 + 4150 + 176 = 4406.
    platform::ScrollView& scroll =
        listBelowHeader(panel, "LevelList", kListPadding * 2.0f + 5.0f * kLevelTile.y + 4.0f * kLevelGap.y);
    GameObject& content = *scroll.gameObject().child(0);
    auto& placement = scroll.gameObject().addComponent<ResetLevelScroll>();
    placement.scrollRect.scrollView = &scroll;
    // The tiles are made once and know just their position, 1 to 10, not a chapter. Position p
    // ends up as entry p - 1 of the list of rects.
    for (int p = 1; p <= 10; ++p) levelTile(content, p, placement.levelsTransform);
}

// --- My levels --------------------------------------------------------------------------------------

// Tells what the page is for while it has nothing to list.
void noLevelsYet(GameObject& content) {
    // Hung where the first tile would be; the caller counts an empty list as one row, so the
    // content is tall enough for this card.
    GameObject& card =
        ui::createImage(content, "NoLevels", hungFromTop({980.0f, 520.0f}, 0.0f, kListPadding), tileCard())
            .gameObject();
    ui::createText(card, "Title", RectDef::anchored({0.5f, 1.0f}, {900.0f, 110.0f}, {0.0f, -50.0f}),
                   text("No levels of your own yet", 64.0f, StartArt::kInkText, true));
    TextDef how = text("Press Create to build one: place the ball, the target and the obstacles, draw the hint "
                       "that solves it, then save. Your levels show here.",
                       48.0f, StartArt::kSoftText);
    how.wrap = true;
    ui::createText(card, "How", RectDef::anchored({0.5f, 1.0f}, {860.0f, 300.0f}, {0.0f, -200.0f}), how);
}

// A name as long as a level's may be (64 letters) is cut to what the tile's width holds.
std::string tileName(const std::string& name) {
    constexpr std::size_t kFits = 18;
    // 18 characters stay as they are; a name of 19 or more becomes its first 16 and three dots.
    // This is for the label alone: the tile's component keeps the full name.
    return name.size() <= kFits ? name : name.substr(0, kFits - 2) + "...";
}

void myLevelTile(GameObject& content, const std::string& name, int index) {
    // `index` counts from 0, unlike the position in levelTile. Index 3 is column 1, row 1: x = 255
    // and top = 40 + 980 + 44 = 1064. The object's name counts from 1 again, so that tile is
    // called MyLevel4.
    const float x = (static_cast<float>(index % 2) - 0.5f) * (kMyLevelTile.x + kLevelGap.x);
    const float top = kListPadding + static_cast<float>(index / 2) * (kMyLevelTile.y + kLevelGap.y);
    GameObject& tile = ui::createRect(content, "MyLevel" + std::to_string(index + 1),
                                      hungFromTop(kMyLevelTile, x, top));
    auto& each = tile.addComponent<StartScene::MyLevelTile>();
    each.levelName = name;
    // The three buttons share this handle, and each tests it when pressed, so a press on a tile
    // that is already gone does nothing.
    platform::Handle<StartScene::MyLevelTile> handle = each;
    ui::createImage(tile, "Card", RectDef::fill(), tileCard());
    ui::createText(tile, "Name", RectDef::anchored({0.5f, 1.0f}, {430.0f, 90.0f}, {0.0f, -14.0f}),
                   text(tileName(name), 50.0f, StartArt::kInkText, true));
    GameObject& frame = tilePicture(tile);
    Button& face = ui::createButton(frame, "Face", RectDef::fill(4.0f), {}, {.handler = "PlayMyLevel"});
    face.addListener([handle] {
        if (handle) handle->Play();
    });
    each.picture = face.gameObject().getComponent<platform::Image>();
    // Created after the face, so it lies over the picture; since it takes no presses, the level
    // can still be started by pressing on the mark.
    GameObject& mark = ui::createImage(frame, "Unproven",
                                       RectDef::anchored({0.5f, 0.0f}, {300.0f, 70.0f}, {0.0f, 16.0f}),
                                       {.color = StartArt::kShade,
                                        .shape = ImageShape::RoundedRect,
                                        .cornerRadius = 35.0f,
                                        .raycastTarget = false})
                           .gameObject();
    ui::createText(mark, "Text", RectDef::fill(), text("Not proven yet", 36.0f, {1, 1, 1, 1}, true));
    each.unprovenMark = &mark;

    // 110 + 597.3 + 24 = 731.3 below the tile's top. Measuring from the picture downwards keeps
    // the distance of 24 if the picture's size or top changes.
    const float starsTop = kTilePictureTop + kTilePictureWidth / kPictureAspect + 24.0f;
    GameObject& slots =
        ui::createRect(tile, "StarSlots", RectDef::anchored({0.5f, 1.0f}, {330.0f, 100.0f}, {0.0f, -starsTop}));
    for (int s = 0; s < 3; ++s) {
        const RectDef place =
            RectDef::anchored({0.5f, 0.5f}, {86.0f, 86.0f}, {(static_cast<float>(s) - 1.0f) * 100.0f, 0.0f});
        // Slot and star share one place in the same row and the star is added second, so it covers
        // its slot, and switching the star off leaves the grey one showing.
        ui::createImage(slots, "Slot" + std::to_string(s + 1), place,
                        icon(StartArt::star(), "star", StartArt::kSlot));
        each.stars[static_cast<std::size_t>(s)] =
            &ui::createImage(slots, "Star" + std::to_string(s + 1), place,
                             icon(StartArt::star(), "star", StartArt::kStar))
                 .gameObject();
    }
    // Centred at -105 and 105 with a width of 190 each, the two buttons leave 20 between them.
    wideButton(tile, "Edit", RectDef::anchored({0.5f, 0.0f}, {190.0f, 110.0f}, {-105.0f, 36.0f}), "Edit",
               StartArt::kButton, "EditMyLevel", [handle] {
                   if (handle) handle->Edit();
               });
    wideButton(tile, "Share", RectDef::anchored({0.5f, 0.0f}, {190.0f, 110.0f}, {105.0f, 36.0f}), "Share",
               StartArt::kButton, "ShareMyLevel", [handle] {
                   if (handle) handle->Share();
               });
}

void myLevelsPanel(GameObject& page, Handle<StartScene::UICanvasManager> manager) {
    GameObject& panel = ui::createRect(page, "MyLevelsPanel", RectDef::fill());
    GameObject& bar = header(panel, "My levels", "ShowStartPage", [manager] {
        if (manager) manager->ShowStartPage();
    });
    wideButton(bar, "Create", RectDef::anchored({1.0f, 0.5f}, {230.0f, 120.0f}, {-40.0f, 0.0f}), "Create",
               StartArt::kPrimary, "OpenEditor", [manager] {
                   if (manager) manager->OpenEditor();
               });
    // Read once while the scene is being built, and the tiles are made from that reading; a level
    // saved afterwards gets its tile when the scene is built again.
    const std::vector<std::string> names = PlayerLevelFiles::names(page.engine().app());
    // Rounds up to whole rows: five names give (5 + 1) / 2 = 3 rows and a height of 80 + 2940 + 88
    // = 3108. An empty list counts as one row, which makes room for the notice and keeps the
    // number of gaps from going below zero.
    const float rows = names.empty() ? 1.0f : static_cast<float>((names.size() + 1) / 2);
    const float height = kListPadding * 2.0f + rows * kMyLevelTile.y + (rows - 1.0f) * kLevelGap.y;
    platform::ScrollView& scroll = listBelowHeader(panel, "MyLevelList", height);
    GameObject& content = *scroll.gameObject().child(0);
    if (names.empty()) noLevelsYet(content);
    for (std::size_t i = 0; i < names.size(); ++i) myLevelTile(content, names[i], static_cast<int>(i));
}

}  // namespace

void buildStart(platform::Engine& e) {
    GameObject& eye = e.createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.transform().setPosition({0.0f, 0.0f, -10.0f});
    eye.addComponent<platform::Camera>().setBackgroundColor(Art::kPaper);

    GameObject& root = ui::createCanvas(e, "StartUI");
    // Added before the pages, because their buttons take a handle to it while they are being
    // built.
    auto& manager = root.addComponent<StartScene::UICanvasManager>();
    ui::createImage(root, "Background", RectDef::fill(), {.color = Art::kPaper, .raycastTarget = false});
    startPage(root, manager);

    GameObject& selected = ui::createRect(root, "SelectedPage", RectDef::fill());
    // Needed before the level panel is built, as that panel's back button takes a handle to it.
    auto& pages = selected.addComponent<StartScene::SelectedPageController>();
    // The bar has to come first: it then lies behind the panels' headers and makes the chapter,
    // level and own-levels panels children 1, 2 and 3, the numbers used for hiding them below.
    pages.topBarBg = &ui::createImage(selected, "TopBar", RectDef::horizontalBand(1.0f, kHeaderHeight),
                                      {.color = StartArt::kBar, .raycastTarget = false})
                          .gameObject();
    chapterPanel(selected, manager);
    levelPanel(selected, pages);
    myLevelsPanel(selected, manager);
    // Hidden until the stored mode or a press opens them.
    selected.setActive(false);
    // The chapter panel stays switched on inside the hidden page, so opening the page without
    // choosing a panel shows the chapter list.
    selected.child(2)->setActive(false);
    selected.child(3)->setActive(false);
    // Added to the canvas after both pages, so that it comes after them in the order of children
    // and lies on top.
    addToast(root);
    addAnalytics(e);
    addConsent(e);
}

}  // namespace Scenes
