// The house ads' screens: one persistent canvas over everything else, holding the banner strip, the
// interstitial panel and the rewarded video panel, all hidden until the network shows an ad.
#include "platform/core/Engine.h"
#include "platform/ui/UIFactory.h"
#include "progress/GameDataManager.h"
#include "platform/core/Handle.h"
#include "progress/UIConst.h"
#include "scenes/PlayScreenArt.h"
#include "scenes/Looks.h"
#include "scenes/Scenes.h"
#include "services/HouseAdScreens.h"

namespace Scenes {
namespace {

namespace ui = platform::ui;
namespace art = PlayScreenArt;
using platform::GameObject;
using platform::RectDef;
using looks::kWhite;
using looks::label;
using looks::rounded;

constexpr int kAdsSortOrder = 100;
// The canvas is 1080 units across, a phone 360 points: a 320 x 50 point banner is 960 x 150 units.
constexpr float kUnitsPerPoint = 3.0f;
constexpr platform::Color kAdShade{0.05f, 0.06f, 0.10f, 0.92f};
// Width over height: a picture 920 units high is 517.5 wide, and the banner's, 134 high, is about
// 75 wide.
constexpr float kPictureAspect = 9.0f / 16.0f;

// Makes one creative for each chapter whose first level has a picture. A chapter without one is
// skipped, so a creative's place in the list need not match its chapter; the number stored with it
// is what tells them apart.
std::vector<HouseAdCreative> chapterCreatives() {
    GameDataManager& data = GameDataManager::instance();
    std::vector<HouseAdCreative> creatives;
    for (int chapter = 1; chapter <= UIConst::CHAPTER_COUNT; ++chapter)
        if (auto picture = data.getLevelSprite(data.getChapterFirstLevelIndex(chapter), 0))
            creatives.push_back({chapter, std::move(picture)});
    // Keeps the list from ever being empty. This entry has a null picture, so whoever shows a
    // creative must cope with having only the chapter number.
    if (creatives.empty()) creatives.push_back({1, nullptr});
    return creatives;
}

// A full-screen panel: the shade catches every touch; a card with the chapter's picture and title.
HouseAdScreens::Panel fullScreen(GameObject& canvas, const char* name, const char* closeHandler,
                                 std::function<void()> onClose) {
    // The panel only points into the canvas's object tree, so its pointers hold no longer than
    // those objects do.
    HouseAdScreens::Panel panel;
    GameObject& root = ui::createImage(canvas, name, RectDef::fill(), {.color = kAdShade}).gameObject();
    panel.root = &root;
    GameObject& body = ui::createImage(root, "Card", RectDef::anchored({0.5f, 0.5f}, {900.0f, 1500.0f}),
                                       rounded(art::kPanel, 48.0f))
                           .gameObject();
    ui::createText(body, "Badge", RectDef::anchored({0.0f, 1.0f}, {140.0f, 70.0f}, {100.0f, -60.0f}),
                   label("AD", 40.0f, art::kSoftText, true));
    const float pictureHeight = 920.0f;
    // The picture takes no touches itself: one that lands on it goes on to what lies behind,
    // within the same panel.
    panel.picture = &ui::createImage(
        body, "Picture", RectDef::anchored({0.5f, 0.5f}, {pictureHeight * kPictureAspect, pictureHeight}, {0, 100}),
        {.preserveAspect = true, .raycastTarget = false});
    // Title and status start out blank and are reached later through the panel's pointers, unlike
    // the badge, whose text is fixed and whose pointer is not kept.
    panel.title = &ui::createText(body, "Title", RectDef::anchored({0.5f, 0.0f}, {820.0f, 110.0f}, {0, 150}),
                                  label("", 64.0f, art::kInkText, true));
    panel.status = &ui::createText(body, "Status", RectDef::anchored({0.5f, 0.0f}, {600.0f, 80.0f}, {0, 255}),
                                   label("", 50.0f, art::kSoftText));
    platform::Button& close = ui::createButton(
        body, "Close", RectDef::anchored({1.0f, 1.0f}, {200.0f, 130.0f}, {-130.0f, -70.0f}),
        rounded(art::kButton, 50.0f), {.handler = closeHandler}, label("Close", 44.0f, kWhite, true));
    // The listener carries the closing action given by the caller, so the two full-screen panels
    // can share this builder and still close differently.
    close.addListener(std::move(onClose));
    panel.close = &close.gameObject();
    // The label is looked up as the button's first child, so this depends on the order in which
    // the button's children are made. It is null when the button has no child; check it before
    // setting its text.
    panel.closeLabel = close.gameObject().child(0) ? close.gameObject().child(0)->getComponent<platform::Text>()
                                                   : nullptr;
    // Switched off at the root, which hides the card and all its parts at once; showing the panel
    // takes only the root again.
    root.setActive(false);
    return panel;
}

// Builds the small strip at the bottom centre. It has no close button and no status line, so only
// root, picture and title are set and the panel's other fields keep their defaults; code that
// handles all panels alike must allow for that.
HouseAdScreens::Panel bannerStrip(GameObject& canvas) {
    HouseAdScreens::Panel panel;
    const platform::Vector2 size{320.0f * kUnitsPerPoint, 50.0f * kUnitsPerPoint};
    // A house banner leads nowhere, so touches pass through it to the level below.
    GameObject& root =
        ui::createImage(canvas, "Banner", RectDef::anchored({0.5f, 0.0f}, size),
                        rounded(art::kPanel, 16.0f, false))
            .gameObject();
    panel.root = &root;
    // Leaves 16 of the strip's 150 units free in height, so the picture is 134 high.
    const float pictureHeight = size.y - 16.0f;
    panel.picture = &ui::createImage(
        root, "Picture",
        RectDef::anchored({0.0f, 0.5f}, {pictureHeight * kPictureAspect, pictureHeight}, {60.0f, 0.0f}),
        {.preserveAspect = true, .raycastTarget = false});
    panel.title = &ui::createText(root, "Title", RectDef::anchored({0.5f, 0.5f}, {700.0f, 80.0f}, {40.0f, 0.0f}),
                                  label("", 48.0f, art::kInkText, true));
    ui::createText(root, "Badge", RectDef::anchored({1.0f, 0.5f}, {90.0f, 60.0f}, {-60.0f, 0.0f}),
                   label("AD", 34.0f, art::kSoftText, true));
    root.setActive(false);
    return panel;
}

}  // namespace

// Meant to run once per engine: each call makes another canvas, and a persistent one is not
// cleared away by a scene change.
void buildAdScreens(platform::Engine& e) {
    GameObject& canvas = ui::createCanvas(e, "HouseAds", {.sortOrder = kAdsSortOrder});
    canvas.setPersistent(true);
    HouseAdScreens& screens = canvas.addComponent<HouseAdScreens>();
    // The close callbacks hold this handle by value instead of a reference to the component, and
    // test it first, so a press that arrives after the component is gone does nothing.
    platform::Handle<HouseAdScreens> handle = screens;
    screens.creatives = chapterCreatives();
    screens.banner = bannerStrip(canvas);
    screens.interstitial = fullScreen(canvas, "Interstitial", "closeInterstitial", [handle] {
        if (handle) handle->closeInterstitial();
    });
    screens.video = fullScreen(canvas, "RewardedVideo", "closeVideo", [handle] {
        if (handle) handle->closeVideo();
    });
}

}  // namespace Scenes
