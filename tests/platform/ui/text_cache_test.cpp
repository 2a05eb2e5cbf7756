/*
 * Counts glyph renders to pin down when a drawn text is rasterized again and when its earlier
 * picture is reused. The fixture puts two texts on a canvas and steps one frame, so a test starts
 * with both already rendered. Tests then compare the counter before and after a change, because
 * the total already includes those first renders. A last test calls the rasterizer directly,
 * without a scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UIScene.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextRasterizer.h"

namespace {

using platform::Text;
using ui_test::GameObject;
using ui_test::RectDef;
using ui_test::UIScene;
namespace ui = platform::ui;

class TextScene : public testing::Test {
protected:
    TextScene() : scene(1080, 1920, true), root(scene.canvas()) {
        label = &ui::createText(root, "Level", RectDef::anchored({0.5f, 1.0f}, {600, 100}, {0, -40}),
                                {.text = "Level 7", .fontSize = 64, .bold = true});
        ink = &ui::createText(root, "Ink", RectDef::anchored({0.5f, 0.5f}, {300, 80}), {.text = "63%"});
        // Without this first frame the initial renders of both texts would be counted against the
        // change under test.
        scene.step();
    }
    long renders() { return scene.ui().textRenders(); }

    UIScene scene;
    GameObject& root;
    Text* label = nullptr;
    Text* ink = nullptr;
};

TEST_F(TextScene, AFrameWhoseTextsDidNotChangeRendersNoGlyphs) {
    ASSERT_TRUE(platform::TextRasterizer::fontFile(false)) << "no font installed";
    const long first = renders();
    EXPECT_EQ(first, 2) << "each text renders once when first drawn";
    scene.step(10);
    EXPECT_EQ(renders(), first);
}

struct Change {
    const char* name;
    std::function<void(Text&)> apply;
    // Total over the three frames stepped after the change, not per frame.
    int renders;  // extra renders the change costs
};

class TextChange : public TextScene, public testing::WithParamInterface<Change> {};

TEST_P(TextChange, RendersAgainOnlyWhenTheGlyphsChange) {
    const Change& c = GetParam();
    const long before = renders();
    c.apply(*ink);
    // Three frames tell a single render from one repeated every frame, which would give 3 instead
    // of 1.
    scene.step(3);
    EXPECT_EQ(renders() - before, c.renders);
}

// Cases costing 0 alter how finished glyphs are tinted, placed or shown; cases costing 1 alter the
// string, size or weight. GoogleTest builds test names from the case names, so these must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Text, TextChange,
    testing::Values(Change{"NewString", [](Text& t) { t.setText("64%"); }, 1},
                    Change{"SameString", [](Text& t) { t.setText("63%"); }, 0},
                    Change{"Colour",
                           [](Text& t) {
                               t.setColor({1, 0, 0, 1});
                           },
                           0},
                    Change{"Fade", [](Text& t) { t.rectTransform()->setAlpha(0.3f); }, 0},
                    Change{"ScaleAnimation",
                           [](Text& t) {
                               t.rectTransform()->setScale({1.4f, 1.4f});
                           },
                           0},
                    Change{"Moved",
                           [](Text& t) {
                               t.rectTransform()->setPosition({100, 50});
                           },
                           0},
                    Change{"FontSize", [](Text& t) { t.setFontSize(80); }, 1},
                    Change{"Bold", [](Text& t) { t.setBold(true); }, 1},
                    Change{"HiddenThenShown",
                           [](Text& t) {
                               t.gameObject().setActive(false);
                               t.gameObject().setActive(true);
                           },
                           0}),
    [](const testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

TEST_F(TextScene, AScreenSizeChangeRendersAtTheNewSize) {
    const long before = renders();
    scene.engine().setScreenSize(540, 960);
    // Both texts need glyphs of a new size, but the second frame must add nothing: 2 renders, not
    // 4.
    scene.step(2);
    EXPECT_EQ(renders() - before, 2);
}

TEST_F(TextScene, HiddenTextsRenderNothing) {
    const long before = renders();
    ink->gameObject().setActive(false);
    // The new string makes a render due, but it waits until the text is active again: 0 extra over
    // three hidden frames, then 1 in the first visible one.
    ink->setText("99%");
    scene.step(3);
    EXPECT_EQ(renders(), before);
    ink->gameObject().setActive(true);
    scene.step();
    EXPECT_EQ(renders(), before + 1);
}

TEST(TextRasterizer, MeasuresAndRendersWhiteGlyphs) {
    platform::TextRasterizer text;
    const auto [w, h] = text.measure("Hello", 40, false);
    EXPECT_GT(w, 40);
    EXPECT_GT(h, 30);
    const auto picture = text.render("Hello", 40, false);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), w);
    bool inked = false;
    for (const platform::Color c : picture->getPixels()) {
        // Colour matters just where alpha is above zero, so fully transparent pixels are skipped.
        if (c.a > 0.0f) {
            EXPECT_EQ(c.r, 1.0f);
        }
        inked = inked || c.a > 0.9f;
    }
    EXPECT_TRUE(inked);
    // The count is 1 although measure ran too: measuring is not a render, and the empty string
    // below adds none either.
    EXPECT_EQ(text.renders(), 1);
    EXPECT_FALSE(text.render("", 40, false)) << "nothing to draw";
    EXPECT_EQ(text.renders(), 1);
    const auto wrapped = text.render("one two three four five six", 40, false, 150);
    ASSERT_TRUE(wrapped);
    EXPECT_LE(wrapped->width(), 150);
    EXPECT_GT(wrapped->height(), 2 * h) << "long lines break at the wrap width";
}

}  // namespace
