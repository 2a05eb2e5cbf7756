/*
 * Checks how UI rectangles are placed, scaled and hit-tested, with y growing upwards from the
 * bottom left corner. Placement arithmetic is tested first, by passing a definition and a parent
 * rectangle straight to placeInParent. The scene tests build a small UIScene, let it step so that
 * layout runs, and then read pixel rectangles or raycast a point. Sizes in a RectDef are canvas
 * units, while screenRect answers in pixels after the canvas scale. One table of screens drives
 * both the canvas test and the play-screen layout test.
 */
#include <gtest/gtest.h>

#include <string>

#include "UIScene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITree.h"
#include "platform/ui/UIElement.h"

namespace {

using platform::placeInParent;
using ui_test::GameObject;
using ui_test::Rect;
using ui_test::RectDef;
using ui_test::sameRect;
using ui_test::UIScene;
using ui_test::Vector2;

// One placement: `def` laid out inside `parent` must give `expected`. Rectangles are x, y, width,
// height, with x and y at the lower left corner. `name` becomes part of the test's name, so it
// must be unique in the table and made of letters and digits.
struct PlaceCase {
    const char* name;
    RectDef def;
    Rect parent;
    Rect expected;
};

// Lets a table row be written inline. `size` comes before `position` and both are Vector2, so
// swapping them still compiles.
RectDef make(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 size, Vector2 position) {
    RectDef d;
    d.anchorMin = anchorMin;
    d.anchorMax = anchorMax;
    d.pivot = pivot;
    d.size = size;
    d.position = position;
    return d;
}

class PlaceInParent : public testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceInParent, PutsTheRectWhereAnchorsPivotAndPositionSay) {
    const PlaceCase& c = GetParam();
    EXPECT_TRUE(sameRect(placeInParent(c.def, c.parent), c.expected));
}

// Size is added to the span between the anchors: HorizontalStretchOnly spans 1000 with width -40,
// giving 960 centred on 500, so x is 20; its y is 500 + 100 - 40 = 560.
// PartialAnchorsInOffsetParent takes the box from (200, 150) to (400, 250) and moves it by 5. With
// a point anchor the span is zero, and the pivot is the part of the rectangle that lands on anchor
// plus position: TopLeftCornerInset gets y = 1920 - 20 - 120 = 1780.
INSTANTIATE_TEST_SUITE_P(
    RectTransform, PlaceInParent,
    testing::Values(PlaceCase{"CentredPointAnchor",
                              make({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {}),
                              {0, 0, 1080, 1920},
                              {490, 935, 100, 50}},
                    PlaceCase{"TopLeftCornerInset",
                              make({0, 1}, {0, 1}, {0, 1}, {120, 120}, {30, -20}),
                              {0, 0, 1080, 1920},
                              {30, 1780, 120, 120}},
                    PlaceCase{"BottomRightPivotAtCentre",
                              make({1, 0}, {1, 0}, {0.5f, 0.5f}, {100, 100}, {}),
                              {0, 0, 1080, 1920},
                              {1030, -50, 100, 100}},
                    PlaceCase{"StretchFillsParent", RectDef::fill(), {40, 60, 500, 300}, {40, 60, 500, 300}},
                    PlaceCase{"StretchWithInset", RectDef::fill(10), {40, 60, 500, 300}, {50, 70, 480, 280}},
                    PlaceCase{"TopBandSpansWidth",
                              RectDef::horizontalBand(1.0f, 160.0f),
                              {0, 0, 1080, 2340},
                              {0, 2180, 1080, 160}},
                    PlaceCase{"BottomBandRaised",
                              RectDef::horizontalBand(0.0f, 200.0f, 40.0f),
                              {0, 0, 1080, 1920},
                              {0, 40, 1080, 200}},
                    PlaceCase{"HorizontalStretchOnly",
                              make({0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-40, 80}, {0, 100}),
                              {0, 0, 1000, 1000},
                              {20, 560, 960, 80}},
                    PlaceCase{"PartialAnchorsInOffsetParent",
                              make({0.25f, 0.25f}, {0.75f, 0.75f}, {0, 0}, {0, 0}, {5, 5}),
                              {100, 100, 400, 200},
                              {205, 155, 200, 100}}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// A screen in pixels, with the canvas scale and the canvas size in units expected for it.
// ScreenLayout uses only the width and height.
struct ScreenCase {
    const char* name;
    int width;
    int height;
    float scale;
    Vector2 canvasSize;
};

// The window the game opens, a phone at the reference size, a tall phone and a landscape desktop window.
const ScreenCase kScreens[] = {{"Reference", 1080, 1920, 1.0f, {1080, 1920}},
                               {"HalfWindow", 540, 960, 0.5f, {1080, 1920}},
                               {"TallPhone", 1080, 2340, 1.0f, {1080, 2340}},
                               {"Landscape", 1280, 720, 0.375f, {3413.33f, 1920}}};
// Shared by both suites that run over kScreens, so a failure names the screen and not an index.
std::string screenName(const testing::TestParamInfo<ScreenCase>& info) { return info.param.name; }

class CanvasFit : public testing::TestWithParam<ScreenCase> {};

// The whole 1080 x 1920 reference fits every screen: one axis matches, the other has room to spare.
TEST_P(CanvasFit, KeepsTheReferenceInsideAndFillsTheScreen) {
    const ScreenCase& c = GetParam();
    // The expected scale is the smaller of width / 1080 and height / 1920. Landscape has 1280 /
    // 1080 = 1.19 against 720 / 1920 = 0.375, so 0.375 wins; the larger ratio would leave a canvas
    // too short for the reference.
    EXPECT_FLOAT_EQ(platform::Canvas::scaleFor(c.width, c.height), c.scale);
    const Vector2 size = platform::Canvas::sizeFor(c.width, c.height);
    // Canvas size is the screen divided by the scale: 1280 / 0.375 = 3413.33 units. The table
    // holds that value rounded, hence the tolerance.
    EXPECT_NEAR(size.x, c.canvasSize.x, 0.05f);
    EXPECT_NEAR(size.y, c.canvasSize.y, 0.05f);
    EXPECT_GE(size.x, 1080.0f - 0.05f);
    EXPECT_GE(size.y, 1920.0f - 0.05f);

    UIScene scene(c.width, c.height);
    GameObject& root = scene.canvas();
    // On Landscape the 160 unit bar comes out 160 x 0.375 = 60 pixels tall, with its lower edge at
    // 720 - 60 = 660.
    GameObject& bar = platform::ui::createRect(root, "Bar", RectDef::horizontalBand(1.0f, 160.0f));
    scene.step();
    const auto* rootRect = root.getComponent<platform::RectTransform>();
    // The root answers in pixels, so its canvas size times the scale must give the screen back:
    // 3413.33 x 0.375 = 1280.
    EXPECT_TRUE(sameRect(rootRect->screenRect(),
                         {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)}, 0.05f));
    // A top bar sits at the top edge of any screen, as tall as the scale makes 160 units.
    EXPECT_TRUE(sameRect(bar.getComponent<platform::RectTransform>()->screenRect(),
                         {0, c.height - 160 * c.scale, static_cast<float>(c.width), 160 * c.scale}, 0.05f));
}

INSTANTIATE_TEST_SUITE_P(RectTransform, CanvasFit, testing::ValuesIn(kScreens), screenName);

TEST(RectTransform, ScaleAboutThePivotCarriesTheSubtree) {
    UIScene scene(540, 960);
    GameObject& root = scene.canvas();
    GameObject& panel = platform::ui::createRect(root, "Panel", RectDef::anchored({0.5f, 0.5f}, {400, 200}));
    // The expected numbers need the anchor point to double as the pivot: the child's top right
    // corner lies on the panel's, at pixel (370, 530), so its lower left is (320, 480).
    GameObject& corner = platform::ui::createRect(panel, "Corner", RectDef::anchored({1, 1}, {100, 100}));
    auto& panelRect = *panel.getComponent<platform::RectTransform>();
    auto& cornerRect = *corner.getComponent<platform::RectTransform>();
    scene.step();
    // Canvas scale 0.5: the panel is 200 x 100 pixels around the centre; its corner child 50 x 50.
    EXPECT_TRUE(sameRect(panelRect.screenRect(), {170, 430, 200, 100}));
    EXPECT_TRUE(sameRect(cornerRect.screenRect(), {320, 480, 50, 50}));

    // The panel's centre (270, 480) stays put while its size halves, so its top right corner moves
    // from (370, 530) to (320, 505). The child hangs from that corner at half its own size, 25 x
    // 25, which puts it at (295, 480).
    panelRect.setScale({0.5f, 0.5f});
    scene.step();
    EXPECT_TRUE(sameRect(panelRect.screenRect(), {220, 455, 100, 50}));
    EXPECT_TRUE(sameRect(cornerRect.screenRect(), {295, 480, 25, 25}))
        << "the child shrinks toward the panel's pivot";
    // The panel's own scale is left out of this value, which stays 540 / 1080 = 0.5.
    EXPECT_FLOAT_EQ(cornerRect.canvasScale(), 0.5f) << "text keeps rasterising at the canvas's scale";

    panelRect.setAlpha(0.5f);
    cornerRect.setAlpha(0.5f);
    scene.step();
    // Alpha multiplies down the tree and includes the element's own: 0.5 x 0.5 = 0.25.
    EXPECT_FLOAT_EQ(cornerRect.inheritedAlpha(), 0.25f);
}

TEST(RectTransform, FollowsAScreenSizeChangeAtOnce) {
    UIScene scene(1080, 1920);
    GameObject& root = scene.canvas();
    GameObject& bar = platform::ui::createRect(root, "Bar", RectDef::horizontalBand(1.0f, 160.0f));
    scene.step();
    // No step comes between the resize and the read: screenRect must answer for the new height at
    // once, 2340 - 160 = 2180.
    scene.engine().setScreenSize(1080, 2340);
    EXPECT_TRUE(sameRect(bar.getComponent<platform::RectTransform>()->screenRect(), {0, 2180, 1080, 160}));
}

// A layout pass is skipped while nothing it reads has changed: every kind of change must still reach the
// next frame's hit test. A 1080 x 1920 screen: the panel covers the middle, the probe point is inside it.
struct LayoutChange {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture; whatever they need has
    // to come through these arguments.
    void (*change)(GameObject& canvas, GameObject& panel, UIScene& scene);
    bool hitAfter;  // whether the probe hits the panel after the change
};

class LayoutAfterAChange : public testing::TestWithParam<LayoutChange> {};

TEST_P(LayoutAfterAChange, IsSeenByTheNextHitTest) {
    UIScene scene;
    GameObject& canvas = scene.canvas();
    GameObject& panel =
        platform::ui::createImage(canvas, "Panel", RectDef::anchored({0.5f, 0.5f}, {400, 400}), {}).gameObject();
    // The panel spans 340 to 740 across and 760 to 1160 up, and this is its centre.
    const Vector2 probe{540.0f, 960.0f};
    // The frames before the change leave a finished layout behind, which is what a skipped pass
    // would wrongly reuse.
    scene.step(2);
    // Each row of the table expects a miss afterwards, so without this first hit a probe that
    // never reached the panel would pass.
    ASSERT_EQ(scene.ui().raycast(probe), &panel);
    GetParam().change(canvas, panel, scene);
    scene.step();
    // A hit on some other element counts as a miss too, which CoveredByANewImage relies on.
    EXPECT_EQ(scene.ui().raycast(probe) == &panel, GetParam().hitAfter);
}

// Dereferences without a check, so the object must carry a RectTransform, as the panel made by
// createImage does.
platform::RectTransform& rectOf(GameObject& o) { return *o.getComponent<platform::RectTransform>(); }

// Moved puts the panel's left edge at 340 + 600 = 940, right of the probe at 540. Anchored centres
// it on the origin, so it reaches only to 200. Pivoted with {2, 2} shifts it by two full sizes
// from its anchor: across, it then runs from 540 - 800 = -260 to 140.
INSTANTIATE_TEST_SUITE_P(
    UISystem, LayoutAfterAChange,
    testing::Values(
        LayoutChange{"Moved", [](GameObject&, GameObject& p, UIScene&) { rectOf(p).setPosition({600, 0}); }, false},
        LayoutChange{"ShrunkToNothing", [](GameObject&, GameObject& p, UIScene&) { rectOf(p).setSize({0, 0}); },
                     false},
        LayoutChange{"ScaledAway", [](GameObject&, GameObject& p, UIScene&) { rectOf(p).setScale({0, 0}); }, false},
        LayoutChange{"Anchored", [](GameObject&, GameObject& p, UIScene&) { rectOf(p).setAnchors({0, 0}, {0, 0}); },
                     false},
        LayoutChange{"Pivoted", [](GameObject&, GameObject& p, UIScene&) { rectOf(p).setPivot({2, 2}); }, false},
        LayoutChange{"Redefined",
                     [](GameObject&, GameObject& p, UIScene&) {
                         rectOf(p).setDef(RectDef::anchored({0.0f, 0.0f}, {100, 100}));
                     },
                     false},
        LayoutChange{"Deactivated", [](GameObject&, GameObject& p, UIScene&) { p.setActive(false); }, false},
        LayoutChange{"CanvasDeactivated", [](GameObject& c, GameObject&, UIScene&) { c.setActive(false); }, false},
        LayoutChange{"Destroyed", [](GameObject&, GameObject& p, UIScene& s) { s.engine().destroy(p); }, false},
        LayoutChange{"ImageDisabled",
                     [](GameObject&, GameObject& p, UIScene&) {
                         p.getComponent<platform::UIElement>()->setEnabled(false);
                     },
                     false},
        LayoutChange{"MovedToAnotherCanvasOffScreen",
                     [](GameObject&, GameObject& p, UIScene& s) {
                         // Away fills the 10 x 10 units at the origin, so the panel centred on it
                         // spans -195 to 205 on both axes and no longer reaches the probe. The
                         // panel's own definition is untouched; only what it hangs from changes.
                         GameObject& other = s.canvas(1, "Other");
                         GameObject& away = platform::ui::createRect(other, "Away", RectDef::anchored({0, 0}, {10, 10}));
                         p.setParent(&away, false);
                     },
                     false},
        LayoutChange{"CoveredByANewImage",
                     [](GameObject& c, GameObject&, UIScene&) {
                         // A later child of the same canvas lies above the panel and takes the
                         // hit, although nothing about the panel itself has changed.
                         platform::ui::createImage(c, "Cover", RectDef::fill(), {});
                     },
                     false},
        LayoutChange{"ScreenResized", [](GameObject&, GameObject&, UIScene& s) { s.engine().setScreenSize(200, 400); },
                     false}),
    [](const testing::TestParamInfo<LayoutChange>& info) { return std::string(info.param.name); });

class ScreenLayout : public testing::TestWithParam<ScreenCase> {};

// A play screen as the game builds one: a top bar with a button at each end and a label between, a dialog in
// the middle with a title, three stars and a row of buttons. On every screen each element stays on screen
// and no two neighbours overlap.
TEST_P(ScreenLayout, KeepsEveryElementOnScreenAndApartFromItsNeighbours) {
    const ScreenCase& c = GetParam();
    UIScene scene(c.width, c.height);
    namespace ui = platform::ui;
    GameObject& hud = scene.canvas(0, "HUD");
    GameObject& bar = ui::createImage(hud, "TopBar", RectDef::horizontalBand(1.0f, 170.0f), {}).gameObject();
    // Offsets are signed: +30 pushes Home in from the left edge, -30 pushes Restart in from the
    // right. On a canvas 1080 units wide they cover 30 to 150 and 930 to 1050, which leaves the
    // label at 290 to 790 clear of both.
    ui::createButton(bar, "Home", RectDef::anchored({0, 0.5f}, {120, 120}, {30, 0}), {}, {});
    ui::createText(bar, "Level", RectDef::anchored({0.5f, 0.5f}, {500, 100}), {.text = "Level 7"});
    ui::createButton(bar, "Restart", RectDef::anchored({1, 0.5f}, {120, 120}, {-30, 0}), {}, {});
    GameObject& dialog =
        ui::createImage(scene.canvas(1, "Dialogs"), "Win", RectDef::anchored({0.5f, 0.5f}, {860, 900}), {})
            .gameObject();
    // Measured from the bottom of the 900 unit dialog, the actions take 60 to 180, the stars 460
    // to 640 and the title 720 to 840. A change to one offset has to keep these bands apart.
    ui::createText(dialog, "Title", RectDef::anchored({0.5f, 1}, {700, 120}, {0, -60}), {.text = "Done"});
    GameObject& stars =
        ui::createRect(dialog, "Stars", RectDef::anchored({0.5f, 0.5f}, {640, 180}, {0, 100}));
    // Anchors 0, 0.5 and 1 start the stars at 0, 240 and 480 in the 640 unit row; each is 160
    // wide, so 80 units stay free between them.
    for (int i = 0; i < 3; ++i)
        ui::createImage(stars, "Star" + std::to_string(i), RectDef::anchored({0.5f * i, 0.5f}, {160, 160}),
                        {});
    // Centres lie 260 units apart and the buttons are 220 wide, which leaves gaps of 40; the row
    // runs from 60 to 800 in the 860 unit dialog.
    for (int i = 0; i < 3; ++i)
        ui::createButton(dialog, "Action" + std::to_string(i),
                         RectDef::anchored({0.5f, 0}, {220, 120}, {(i - 1) * 260.0f, 60}), {}, {});
    scene.step();

    const std::vector<platform::UINode> nodes = platform::listUIElements(scene.engine());
    // Drops the last part of the path. Without a slash rfind gives npos and the whole path comes
    // back.
    auto parentOf = [](const std::string& path) { return path.substr(0, path.rfind('/')); };
    for (const platform::UINode& n : nodes) {
        EXPECT_GE(n.rect.x, -0.01f) << n.path;
        EXPECT_GE(n.rect.y, -0.01f) << n.path;
        EXPECT_LE(n.rect.right(), c.width + 0.01f) << n.path;
        EXPECT_LE(n.rect.top(), c.height + 0.01f) << n.path;
        EXPECT_GT(n.rect.width, 0.0f) << n.path;
        for (const platform::UINode& m : nodes) {
            // Only siblings are compared, because a child normally lies inside its parent, and
            // canvases are left out because each covers the whole screen. An element is recognised
            // as itself by address, as both loops walk the same vector.
            if (&m == &n || n.kind == "canvas" || m.kind == "canvas" || parentOf(m.path) != parentOf(n.path))
                continue;
            // Two elements count as overlapping only when the shared area is at least half a pixel
            // in both directions, so touching edges are allowed.
            const Rect overlap = n.rect.intersect(m.rect);
            EXPECT_TRUE(overlap.width < 0.5f || overlap.height < 0.5f) << n.path << " overlaps " << m.path;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(RectTransform, ScreenLayout, testing::ValuesIn(kScreens), screenName);

}  // namespace
