/*
 * Scrolls a list of 20 clickable rows by drag, flick and wheel, and checks where the content comes
 * to rest and which row a click reaches. The content's y is 0 at the top and 1200 at the bottom,
 * the 2000 units of rows less the 800 of the viewport, while normalizedPosition runs the other
 * way, from 1 to 0. Drags and flicks may pass these ends and spring back over later frames; the
 * wheel stops at them within its frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "UIScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollView.h"

namespace {

using platform::LayoutGroup;
using platform::LayoutKind;
using platform::RectTransform;
using platform::ScrollView;
using ui_test::GameObject;
using ui_test::RectDef;
using ui_test::UIScene;
using ui_test::Vector2;
namespace ui = platform::ui;

// On a 1080 x 1920 screen (1 pixel per unit): a 600 x 800 viewport centred at (540, 960), so y 560..1360,
// holding 20 rows of 100 units in a column that fits its content (2000 units tall).
class ListScene : public testing::Test {
protected:
    ListScene() {
        GameObject& root = scene.canvas();
        list = &ui::createScrollView(root, "Levels", RectDef::anchored({0.5f, 0.5f}, {600, 800}), {});
        content = list->content();
        content->gameObject().addComponent<LayoutGroup>(
            platform::LayoutGroupDef{.kind = LayoutKind::Vertical, .fillAcross = true, .fitContent = true});
        for (int i = 0; i < 20; ++i) {
            platform::Button& row = ui::createButton(content->gameObject(), "Row" + std::to_string(i),
                                                     RectDef::anchored({0, 1}, {600, 100}), {}, {});
            row.addListener([this, i] { clicked = i; });
        }
        scene.step(2);
    }
    float contentY() { return content->position().y; }
    // Splits the way into equal moves, so fewer steps over the same distance make each move larger
    // and the flick harder. steps must be at least 1, or the pointer never moves before the
    // release.
    void drag(Vector2 from, Vector2 to, int steps) {
        scene.press(from);
        for (int i = 1; i <= steps; ++i) scene.moveTo(from + (to - from) * (static_cast<float>(i) / steps));
        scene.release(to);
    }

    UIScene scene;
    ScrollView* list = nullptr;
    RectTransform* content = nullptr;
    int clicked = -1;
};

TEST_F(ListScene, StartsAtTheTopWithTheContentFitted) {
    EXPECT_FLOAT_EQ(content->screenRect().height, 2000.0f);
    EXPECT_FLOAT_EQ(content->screenRect().top(), 1360.0f);
    EXPECT_FLOAT_EQ(list->normalizedPosition().y, 1.0f);
}

TEST_F(ListScene, ADragMovesTheContentWithTheFinger) {
    scene.press({540, 700});
    for (int y = 720; y <= 1000; y += 20) scene.moveTo({540, static_cast<float>(y)});
    EXPECT_TRUE(list->dragging());
    // The drag began at 720, past the threshold: from there the content keeps under the finger, no jump.
    EXPECT_NEAR(contentY(), 280.0f, 0.5f);
    EXPECT_NEAR(list->normalizedPosition().y, 1.0f - 280.0f / 1200.0f, 1e-3f);
    scene.release({540, 1000});
    EXPECT_EQ(clicked, -1) << "a drag over rows clicks none of them";
}

TEST_F(ListScene, ATapOnARowClicksIt) {
    scene.click({540, 1360 - 250});  // the third row
    EXPECT_EQ(clicked, 2);
}

TEST_F(ListScene, DraggedPastTheTopItLagsAndSpringsBack) {
    scene.press({540, 1000});
    for (int y = 980; y >= 600; y -= 20) scene.moveTo({540, static_cast<float>(y)});
    const float pulled = contentY();
    EXPECT_LT(pulled, 0.0f);
    // The finger has come down 400 pixels in all, so content that followed it fully would be at
    // -400.
    EXPECT_GT(pulled, -400.0f) << "past the end the content follows the finger less";
    scene.release({540, 600});
    scene.step(60);
    EXPECT_NEAR(contentY(), 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(list->normalizedPosition().y, 1.0f);
}

TEST_F(ListScene, AFlickCarriesOnAndComesToRestInside) {
    drag({540, 600}, {540, 900}, 5);
    const float released = contentY();
    scene.step(5);
    EXPECT_GT(contentY(), released + 20.0f) << "inertia";
    scene.step(600);
    EXPECT_LT(std::abs(list->velocity().y), 1.0f);
    EXPECT_GE(contentY(), -0.5f);
    EXPECT_LE(contentY(), 1200.5f);
}

TEST_F(ListScene, AFlickPastTheBottomSpringsBackToIt) {
    // This leaves 60 units before the bottom (0.95 x 1200 = 1140), so the 600-pixel drag is sure
    // to run past it.
    list->setNormalizedPosition({0, 0.05f});
    scene.step();
    drag({540, 600}, {540, 1200}, 4);
    scene.step(120);
    EXPECT_NEAR(contentY(), 1200.0f, 0.5f);
    EXPECT_FLOAT_EQ(list->normalizedPosition().y, 0.0f);
}

TEST_F(ListScene, TheWheelScrollsInStepsWithinTheEnds) {
    // The pointer goes over the list first, since the wheel acts on what lies under it.
    scene.engine().input().scriptMouseMove({540, 900});
    scene.engine().input().scriptMouseWheel({0, -1});
    scene.step();
    EXPECT_FLOAT_EQ(contentY(), 120.0f);
    // One wheel step is worth 120 units, so this asks for 120 - 360 = -240 and is held at 0; the
    // -40 below asks for 4800 and is held at 1200.
    scene.engine().input().scriptMouseWheel({0, 3});
    scene.step();
    EXPECT_FLOAT_EQ(contentY(), 0.0f) << "stops at the top";
    scene.engine().input().scriptMouseWheel({0, -40});
    scene.step();
    EXPECT_FLOAT_EQ(contentY(), 1200.0f) << "stops at the bottom";
    scene.engine().input().scriptMouseMove({100, 100});
    scene.engine().input().scriptMouseWheel({0, 5});
    scene.step();
    EXPECT_FLOAT_EQ(contentY(), 1200.0f) << "a wheel outside the list does nothing to it";
}

TEST_F(ListScene, RowsOutsideTheViewportAreNeitherHitNorShown) {
    // Row 12 starts 1200 units below the top: outside the 800-unit viewport.
    scene.click({540, 1360 - 1250});
    EXPECT_EQ(clicked, -1);
    // 560 is 800 below the top, the shared edge of rows 7 and 8. Edges count as inside and a later
    // sibling lies on top, so row 8 would take this click if hidden rows were not left out.
    scene.click({540, 560});  // the viewport's bottom edge, where row 8's hidden neighbours end
    EXPECT_EQ(clicked, 7) << "the visible row on the edge, not a hidden one";
    list->setNormalizedPosition({0, 0});
    scene.step();
    scene.click({540, 1360 - 50});  // the top of the viewport now shows row 12
    EXPECT_EQ(clicked, 12);
}

}  // namespace
