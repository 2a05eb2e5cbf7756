// The rating panel, the named template "RatingCanvas": a shade (child 0) and the panel (child 1) whose
// children are the close button (0), the confirm button (1), the title (2) and the stars (3): five hit
// areas "Star1".."Star5" over the dim stars, then the five lit stars as children 5 to 9.
#include "platform/core/Engine.h"
#include "platform/ui/UIFactory.h"
#include "scenes/Art.h"
#include "scenes/PlayScreenArt.h"
#include "scenes/Looks.h"
#include "scenes/Scenes.h"
#include "ui/RatingPanelManager.h"
#include "ui/StarChanging.h"
#include "ui/StarClickHandler.h"

namespace Scenes {
namespace {

namespace ui = platform::ui;
namespace art = PlayScreenArt;
using platform::GameObject;
using platform::ImageDef;
using platform::ImageShape;
using platform::RectDef;
using looks::kWhite;
using looks::rounded;

constexpr int kRatingSortOrder = 50;
constexpr float kStar = 130.0f;
constexpr float kStarGap = 20.0f;

ImageDef star(platform::Color color, bool catches) {
    return {.color = color, .shape = ImageShape::Ellipse, .raycastTarget = catches};
}

RectDef starPlace(int i) {
    const float x = (static_cast<float>(i) - 2.0f) * (kStar + kStarGap);
    return RectDef::anchored({0.5f, 0.5f}, {kStar, kStar}, {x, 0.0f});
}

void ratingCanvas(GameObject& root) {
    root.addComponent<platform::RectTransform>(RectDef::fill());
    root.addComponent<platform::Canvas>(platform::CanvasDef{.sortOrder = kRatingSortOrder});
    ui::createImage(root, "Shade", RectDef::fill(), {.color = art::kShade});
    GameObject& panel =
        ui::createImage(root, "Panel", RectDef::anchored({0.5f, 0.5f}, {900.0f, 700.0f}), rounded(art::kPanel, 48.0f))
            .gameObject();
    ui::createButton(panel, "Close", RectDef::anchored({1.0f, 1.0f}, {130.0f, 130.0f}, {-30.0f, -30.0f}),
                     {.color = art::kSoftText, .shape = ImageShape::Ellipse}, {.handler = "OnCloseClick"},
                     {.text = "X", .fontSize = 56.0f, .color = kWhite, .bold = true});
    platform::Button& ok = ui::createButton(
        panel, "OK", RectDef::anchored({0.5f, 0.0f}, {420.0f, 130.0f}, {0.0f, 120.0f}), rounded(art::kPrimary, 65.0f),
        {.handler = "OnOKClick"}, {.text = "Rate", .fontSize = 60.0f, .color = kWhite, .bold = true});
    ui::createText(panel, "Title", RectDef::anchored({0.5f, 1.0f}, {640.0f, 120.0f}, {0.0f, -170.0f}),
                   {.text = "Enjoying Inkfall?", .fontSize = 64.0f, .color = art::kInkText, .bold = true});
    GameObject& stars = ui::createRect(panel, "Stars", RectDef::anchored({0.5f, 0.5f}, {800.0f, kStar}, {0, 20}));
    for (int i = 0; i < 5; ++i)
        ui::createImage(stars, "Star" + std::to_string(i + 1), starPlace(i), star(art::kStarSlot, true))
            .gameObject()
            .addComponent<StarClickHandler>();
    for (int i = 0; i < 5; ++i)
        ui::createImage(stars, "Lit" + std::to_string(i + 1), starPlace(i), star(art::kStar, false));
    stars.addComponent<StarChanging>().OKBtn = &ok;
    root.addComponent<RatingPanelManager>();
    // Hidden until shown: the panel's components wake on its first showing.
    root.setActive(false);
}

}  // namespace

void registerRatingCanvas(platform::Engine& engine) { engine.registerTemplate({"RatingCanvas", ratingCanvas}); }

}  // namespace Scenes
