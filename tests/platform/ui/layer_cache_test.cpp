// A kept layer must look exactly like the subtree drawn shape by shape, follow every change of it, and step
// aside whenever it cannot be copied faithfully (a translucent root, a subtree that keeps moving).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "UIScene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using platform::Color;
using platform::ImageDef;
using platform::ImageFill;
using platform::ImageShape;
using platform::Texture;
using ui_test::GameObject;
using ui_test::RectDef;
using ui_test::UIScene;
namespace ui = platform::ui;

ImageDef rounded(Color color, float radius) {
    return {.color = color, .shape = ImageShape::RoundedRect, .cornerRadius = radius};
}

// The panel under test: a framed card with a label, a round badge and a half-filled bar, over a
// backdrop that is not part of it, so the soft corners blend with something visible.
struct Panel {
    GameObject* root = nullptr;
    platform::Text* label = nullptr;
    platform::Image* badge = nullptr;
    platform::Image* bar = nullptr;
};

Panel buildPanel(GameObject& canvas, bool keep) {
    ui::createImage(canvas, "Backdrop", RectDef::fill(), {.color = {0.9f, 0.5f, 0.2f, 1.0f}});
    RectDef place = RectDef::anchored({0.5f, 0.5f}, {700, 500}, {10, -30});
    place.keepLayer = keep;
    Panel p;
    p.root = &ui::createImage(canvas, "Panel", place, rounded({0.2f, 0.5f, 0.6f, 1.0f}, 44)).gameObject();
    GameObject& inside = ui::createImage(*p.root, "Inside", RectDef::fill(10), rounded({1, 1, 1, 1}, 34)).gameObject();
    p.label = &ui::createText(inside, "Label", RectDef::anchored({0.5f, 1.0f}, {600, 120}, {0, -80}),
                              {.text = "Level 7", .fontSize = 64, .color = {0.1f, 0.15f, 0.3f, 1}, .bold = true});
    p.badge = &ui::createImage(inside, "Badge", RectDef::anchored({0.0f, 0.0f}, {90, 90}, {80, 80}),
                               {.color = {0.9f, 0.2f, 0.2f, 1}, .shape = ImageShape::Ellipse});
    p.bar = &ui::createImage(inside, "Bar", RectDef::anchored({0.5f, 0.0f}, {400, 40}, {0, 100}),
                             {.color = {0.95f, 0.75f, 0.1f, 1}, .fill = ImageFill::Horizontal, .fillAmount = 0.5f});
    return p;
}

// SDL blends the soft corners with another routine when it copies the picture than when it draws the
// corner itself, and the two round up to two steps apart; everything else is copied exactly.
constexpr int kRounding = 2;

// The largest difference of any channel at any pixel, in 0..255 steps.
int maxDifference(const Texture& a, const Texture& b) {
    EXPECT_EQ(a.width(), b.width());
    EXPECT_EQ(a.height(), b.height());
    const auto pa = a.pixels();
    const auto pb = b.pixels();
    int worst = 0;
    for (std::size_t i = 0; i < std::min(pa.size(), pb.size()); ++i)
        worst = std::max(worst, std::abs(static_cast<int>(pa[i]) - static_cast<int>(pb[i])));
    return worst;
}

class KeptPanel : public testing::Test {
protected:
    KeptPanel() : scene(540, 960, true), panel(buildPanel(scene.canvas(), true)) {}
    long reused() { return scene.ui().layersReused(); }
    // This frame with the panel drawn shape by shape, for reference.
    Texture liveFrame() {
        platform::RectTransform& rect = *panel.root->getComponent<platform::RectTransform>();
        RectDef def = rect.def();
        def.keepLayer = false;
        rect.setDef(def);
        const Texture shot = scene.frame();
        def.keepLayer = true;
        rect.setDef(def);
        return shot;
    }

    UIScene scene;
    Panel panel;
};

TEST_F(KeptPanel, DrawsFromItsPictureOnceStillAndLooksTheSame) {
    const Texture live = scene.frame();
    EXPECT_EQ(reused(), 0) << "the first frame has nothing to compare with";
    scene.frame();
    EXPECT_EQ(reused(), 0) << "the second frame makes the picture";
    const Texture kept = scene.frame();
    EXPECT_EQ(reused(), 1);
    EXPECT_LE(maxDifference(kept, live), kRounding);
    scene.step(10);
    EXPECT_EQ(reused(), 11);
}

struct Change {
    const char* name;
    std::function<void(Panel&)> apply;
};

class KeptPanelChange : public KeptPanel, public testing::WithParamInterface<Change> {};

// A change is drawn live at once, kept again once it holds, and the kept picture shows it.
TEST_P(KeptPanelChange, IsDrawnAtOnceAndKeptOnceItHolds) {
    scene.step(3);
    const long before = reused();
    GetParam().apply(panel);
    const Texture changed = scene.frame();
    EXPECT_EQ(reused(), before) << "drawn live in the frame of the change";
    scene.step();
    const Texture kept = scene.frame();
    EXPECT_EQ(reused(), before + 1);
    const Texture expected = liveFrame();
    EXPECT_LE(maxDifference(changed, expected), kRounding);
    EXPECT_LE(maxDifference(kept, expected), kRounding);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptPanelChange,
    testing::Values(Change{"NewText", [](Panel& p) { p.label->setText("Level 8"); }},
                    Change{"TextColour", [](Panel& p) { p.label->setColor({0.8f, 0.1f, 0.1f, 1}); }},
                    Change{"ChildMoved",
                           [](Panel& p) { p.badge->rectTransform()->setPosition({200, 90}); }},
                    Change{"ChildHidden", [](Panel& p) { p.badge->gameObject().setActive(false); }},
                    Change{"FillAmount", [](Panel& p) { p.bar->setFillAmount(0.8f); }},
                    Change{"PanelMoved",
                           [](Panel& p) {
                               p.root->getComponent<platform::RectTransform>()->setPosition({-40, 60});
                           }}),
    [](const testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

TEST_F(KeptPanel, ATranslucentPanelIsNeverCopied) {
    panel.root->getComponent<platform::RectTransform>()->setAlpha(0.6f);
    scene.step(5);
    EXPECT_EQ(reused(), 0);
    EXPECT_LE(maxDifference(scene.frame(), liveFrame()), kRounding);
}

TEST_F(KeptPanel, AChildThatMovesEveryFrameKeepsItDrawnLive) {
    for (int frame = 0; frame < 10; ++frame) {
        panel.badge->gameObject().getComponent<platform::RectTransform>()->setPosition({80.0f + 4.0f * frame, 80});
        scene.step();
    }
    EXPECT_EQ(reused(), 0);
}

TEST_F(KeptPanel, ANewScreenSizeMakesTheRightPictureAgain) {
    scene.step(3);
    scene.engine().setScreenSize(1080, 1920);
    scene.step(2);
    const long before = reused();
    const Texture kept = scene.frame();
    EXPECT_EQ(reused(), before + 1);
    EXPECT_LE(maxDifference(kept, liveFrame()), kRounding);
}

}  // namespace
