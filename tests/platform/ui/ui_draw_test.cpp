/*
 * Draws small interfaces into a frame and checks the colours of chosen pixels. A case supplies a
 * function that builds elements on a canvas and a list of pixels with expected colours; the shared
 * test builds, takes one frame and compares. Text is checked by scanning the whole frame for ink
 * instead, since exact glyph shapes depend on the font. Sizes are given in canvas units and probes
 * in pixels, with two units to a pixel, and y grows upwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UIScene.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using platform::Color;
using platform::ImageDef;
using platform::ImageFill;
using platform::ImageShape;
using ui_test::GameObject;
using ui_test::RectDef;
using ui_test::UIScene;
using ui_test::Vector2;
namespace ui = platform::ui;

constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

::testing::AssertionResult near(Color actual, Color expected, float slack = 0.02f) {
    // Alpha is left out of the comparison. The slack applies to each channel on its own: 0.49
    // passes for 0.5, 0.47 does not.
    if (std::abs(actual.r - expected.r) <= slack && std::abs(actual.g - expected.g) <= slack &&
        std::abs(actual.b - expected.b) <= slack)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << actual.r << ", " << actual.g << ", " << actual.b << ") expected (" << expected.r
           << ", " << expected.g << ", " << expected.b << ")";
}

struct Probe {
    Vector2 at;  // screen pixels of a 400 x 400 screen (canvas scale 400 / 1920... see below)
    Color color;
};

// The screen is 540 x 960 (canvas scale 0.5); each case puts a 400 x 400 unit square (200 x 200 pixels) at
// the centre: pixels x 170..370, y 380..580.
struct DrawCase {
    const char* name;
    std::function<void(GameObject& canvas)> build;
    std::vector<Probe> probes;
};

// The position is in canvas units too: {200, 0} moves the square 100 pixels to the right.
RectDef square(Vector2 position = {}) { return RectDef::anchored({0.5f, 0.5f}, {400, 400}, position); }
ImageDef plain(Color color) { return {.color = color}; }

class Drawing : public testing::TestWithParam<DrawCase> {};

TEST_P(Drawing, PaintsThePixelsItShould) {
    const DrawCase& c = GetParam();
    UIScene scene(540, 960, true);
    c.build(scene.canvas());
    const platform::Texture shot = scene.frame();
    for (const Probe& p : c.probes)
        EXPECT_TRUE(near(shot.getPixel(static_cast<int>(p.at.x), static_cast<int>(p.at.y)), p.color))
            << "at " << p.at.x << "," << p.at.y;
}

// Many probes sit in pairs a few pixels to either side of an expected edge. For the plain rect,
// whose left edge is x 170, 172 must be red and 168 black, so a small shift or a wrong scale
// fails.
INSTANTIATE_TEST_SUITE_P(
    Image, Drawing,
    testing::Values(
        DrawCase{"PlainRectCoversItsRect",
                 [](GameObject& c) { ui::createImage(c, "Box", square(), plain(kRed)); },
                 {{{172, 382}, kRed}, {{368, 578}, kRed}, {{168, 480}, kBlack}, {{270, 583}, kBlack}}},
        DrawCase{"LaterSiblingOnTop",
                 [](GameObject& c) {
                     ui::createImage(c, "Under", square(), plain(kRed));
                     // Covers x 270..470 and so shares 270..370 with the square below; the probe
                     // at 300 lies in that overlap and shows which one is on top.
                     ui::createImage(c, "Over", square({200, 0}), plain(kGreen));
                 },
                 {{{200, 480}, kRed}, {{300, 480}, kGreen}, {{450, 480}, kGreen}}},
        DrawCase{"ChildrenDrawAfterTheirParent",
                 [](GameObject& c) {
                     GameObject& parent = ui::createImage(c, "Parent", square(), plain(kRed)).gameObject();
                     // The inset of 100 units leaves a 50 pixel border of the parent: the child
                     // covers x 220..320, y 430..530, and the probe at (175, 385) sees the border.
                     ui::createImage(parent, "Child", RectDef::fill(100), plain(kBlue));
                     ui::createImage(c, "Next", RectDef::anchored({0, 0}, {100, 100}), plain(kGreen));
                 },
                 {{{175, 385}, kRed}, {{270, 480}, kBlue}, {{20, 20}, kGreen}}},
        DrawCase{"RoundedCornersAreCut",
                 [](GameObject& c) {
                     // The radius of 80 units is 40 pixels, so the lower left arc is centred on
                     // (210, 420). Pixel (171, 381) is about 55 pixels from there and falls
                     // outside it, while the middles of the sides stay red.
                     ui::createImage(c, "Panel", square(),
                                     {.color = kRed, .shape = ImageShape::RoundedRect, .cornerRadius = 80});
                 },
                 {{{171, 381}, kBlack},
                  {{369, 579}, kBlack},
                  {{171, 480}, kRed},
                  {{270, 381}, kRed},
                  {{270, 480}, kRed}}},
        DrawCase{"EllipseLeavesTheCorners",
                 [](GameObject& c) {
                     // This is a circle of radius 100 pixels around (270, 480): (175, 385) is
                     // about 134 away and stays black, (172, 480) is 98 away and is painted.
                     ui::createImage(c, "Dot", square(), {.color = kGreen, .shape = ImageShape::Ellipse});
                 },
                 {{{175, 385}, kBlack}, {{270, 480}, kGreen}, {{172, 480}, kGreen}, {{270, 578}, kGreen}}},
        DrawCase{"HorizontalFillFromTheLeft",
                 [](GameObject& c) {
                     // A quarter of 200 pixels is 50, so the bar ends at x 220, between the probes
                     // at 215 and 225.
                     ui::createImage(c, "Bar", square(),
                                     {.color = kRed, .fill = ImageFill::Horizontal, .fillAmount = 0.25f});
                 },
                 {{{175, 480}, kRed}, {{215, 480}, kRed}, {{225, 480}, kBlack}, {{360, 480}, kBlack}}},
        DrawCase{"HorizontalFillFromTheRight",
                 [](GameObject& c) {
                     // Half the width filled from the right starts at x 270, between the probes at
                     // 265 and 275.
                     ui::createImage(c, "Bar", square(),
                                     {.color = kRed,
                                      .fill = ImageFill::Horizontal,
                                      .fillAmount = 0.5f,
                                      .fillFromRight = true});
                 },
                 {{{175, 480}, kBlack}, {{265, 480}, kBlack}, {{275, 480}, kRed}, {{365, 480}, kRed}}},
        DrawCase{"RadialQuarterClockwiseFromTheTop",
                 [](GameObject& c) {
                     // Without radial settings the sweep starts at the top and runs clockwise, so
                     // a quarter is the upper right quadrant, where (320, 530) lies.
                     ui::createImage(c, "Timer", square(),
                                     {.color = kBlue, .fill = ImageFill::Radial, .fillAmount = 0.25f});
                 },
                 {{{320, 530}, kBlue}, {{220, 530}, kBlack}, {{320, 430}, kBlack}, {{220, 430}, kBlack}}},
        DrawCase{"RadialThreeQuartersAntiClockwiseFromTheRight",
                 [](GameObject& c) {
                     // Starting at the right and turning the other way, three quarters cover all
                     // but the lower right quadrant. (175, 385) lies in a swept quadrant, so it is
                     // the ellipse that keeps it black.
                     ui::createImage(c, "Gauge", square(),
                                     {.color = kBlue,
                                      .shape = ImageShape::Ellipse,
                                      .fill = ImageFill::Radial,
                                      .fillAmount = 0.75f,
                                      .radial = {.startDegrees = 0, .clockwise = false}});
                 },
                 {{{320, 530}, kBlue},
                  {{220, 530}, kBlue},
                  {{220, 430}, kBlue},
                  {{320, 430}, kBlack},
                  {{175, 385}, kBlack}}},
        DrawCase{
            "ClippingParentHidesTheOverhang",
            [](GameObject& c) {
                RectDef viewport = square();
                viewport.clipChildren = true;
                GameObject& clip = ui::createRect(c, "Viewport", viewport);
                // 500 pixels wide, x 20..520, so the probes at 160 and 380 would be green without
                // the clip to x 170..370.
                ui::createImage(clip, "Wide", RectDef::anchored({0.5f, 0.5f}, {1000, 200}), plain(kGreen));
            },
            {{{175, 480}, kGreen}, {{365, 480}, kGreen}, {{160, 480}, kBlack}, {{380, 480}, kBlack}}},
        DrawCase{"GroupAlphaFadesTheSubtree",
                 [](GameObject& c) {
                     RectDef faded = RectDef::fill();
                     // Half of red over the black background gives 0.5 in the red channel. The
                     // box's own colour stays opaque, so the fade can come from the group alone.
                     faded.alpha = 0.5f;
                     GameObject& group = ui::createRect(c, "Group", faded);
                     ui::createImage(group, "Box", square(), plain(kRed));
                 },
                 {{{270, 480}, {0.5f, 0, 0, 1}}}},
        DrawCase{"SpriteTinted",
                 [](GameObject& c) {
                     // White multiplied by the tint gives exactly the tint, and the 4 x 4 texture
                     // is stretched over the whole square.
                     auto texture = std::make_shared<platform::Texture>(4, 4, Color{1, 1, 1, 1});
                     ui::createImage(c, "Picture", square(),
                                     {.sprite = platform::Sprite::fromTexture(texture), .color = kGreen});
                 },
                 {{{175, 385}, kGreen}, {{365, 575}, kGreen}, {{165, 385}, kBlack}}},
        DrawCase{"SpriteKeepsItsAspectWhenAsked",
                 [](GameObject& c) {
                     auto texture = std::make_shared<platform::Texture>(4, 2, Color{1, 1, 1, 1});
                     ui::createImage(c, "Wide", square(),
                                     {.sprite = platform::Sprite::fromTexture(texture),
                                      .color = kRed,
                                      .preserveAspect = true});
                 },
                 // 200 x 100 pixels centred in the 200 x 200 square: y 430..530.
                 {{{175, 435}, kRed}, {{365, 525}, kRed}, {{270, 425}, kBlack}, {{270, 535}, kBlack}}}),
    [](const testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

// The plain tests from here on do not use the parameterised fixture; GoogleTest lists the cases
// above under Image/Drawing and these under Drawing.
TEST(Drawing, TheInterfaceDrawsOverTheWorld) {
    UIScene scene(540, 960, true);
    GameObject& eye = scene.engine().createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.transform().setPosition({0, 0, -10});
    eye.addComponent<platform::Camera>().setBackgroundColor(kBlack);
    GameObject& world = scene.engine().createObject("Ball");
    world.addComponent<platform::SpriteRenderer>().setSprite(platform::Sprite::circle(200));
    // A high order among world sprites must still not lift the ball above the interface.
    world.getComponent<platform::SpriteRenderer>()->setSortingOrder(1000);
    ui::createImage(scene.canvas(), "Box", RectDef::anchored({0.5f, 0.5f}, {100, 100}), plain(kRed));
    const platform::Texture shot = scene.frame();
    EXPECT_TRUE(near(shot.getPixel(270, 480), kRed));
    // The box spans y 455..505, so y 520 is beyond it but still on the ball.
    EXPECT_TRUE(near(shot.getPixel(270, 480 + 40), {1, 1, 1, 1})) << "the world sprite around the UI";
}

TEST(Drawing, TextInksInsideItsRectWithItsColour) {
    UIScene scene(540, 960, true);
    ui::createText(scene.canvas(), "Title", RectDef::anchored({0.5f, 0.5f}, {800, 200}),
                   {.text = "Inkfall", .fontSize = 120, .color = kGreen, .bold = true});
    const platform::Texture shot = scene.frame();
    int inked = 0;
    int outside = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const Color c = shot.getPixel(x, y);
            // Pixels under half green are background or soft glyph edges and do not count as ink.
            if (c.g < 0.5f) continue;
            // 800 x 200 units around the centre of the screen are 400 x 100 pixels.
            const bool inRect = x >= 70 && x < 470 && y >= 430 && y < 530;
            (inRect ? inked : outside) += 1;
            EXPECT_LT(c.r, 0.05f);
        }
    // The floor on the count keeps an empty frame from passing, since outside would be 0 there as
    // well.
    EXPECT_GT(inked, 500);
    EXPECT_EQ(outside, 0);
}

struct AlignCase {
    const char* name;
    platform::TextAlign align;
    platform::VerticalAlign vertical;
    bool nearLeft, nearRight, nearTop, nearBottom;
};

class TextAlignment : public testing::TestWithParam<AlignCase> {};

// A short word in a wide, tall rect (x 70..470, y 280..680 on a 540 x 960 screen): its ink sits against the
// sides the alignment names.
TEST_P(TextAlignment, PutsTheInkAgainstTheNamedSides) {
    const AlignCase& c = GetParam();
    UIScene scene(540, 960, true);
    ui::createText(
        scene.canvas(), "Label", RectDef::anchored({0.5f, 0.5f}, {800, 800}),
        {.text = "Hi", .fontSize = 80, .color = kGreen, .align = c.align, .verticalAlign = c.vertical});
    const platform::Texture shot = scene.frame();
    // The bounds start inverted so that the first ink pixel replaces all four. Without ink, right
    // stays -1, which the assertion after the scan catches.
    int left = shot.width(), right = -1, bottom = shot.height(), top = -1;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.getPixel(x, y).g > 0.5f) {
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::min(bottom, y);
                top = std::max(top, y);
            }
    ASSERT_GE(right, 0) << "no ink";
    constexpr int kNear = 30;
    // Both outcomes are tested: a false flag demands a gap of at least 30 pixels on that side.
    // With left at 75 the gap is 5 and nearLeft must be true; at 250 the gap is 180 and it must be
    // false.
    EXPECT_EQ(left - 70 < kNear, c.nearLeft) << left;
    EXPECT_EQ(470 - right < kNear, c.nearRight) << right;
    EXPECT_EQ(680 - top < kNear, c.nearTop) << top;
    EXPECT_EQ(bottom - 280 < kNear, c.nearBottom) << bottom;
}

// Centre expects all four flags false, because the word is small enough to leave wide gaps on
// every side of the 400 pixel rect.
INSTANTIATE_TEST_SUITE_P(
    Text, TextAlignment,
    testing::Values(AlignCase{"TopLeft", platform::TextAlign::Left, platform::VerticalAlign::Top, true, false,
                              true, false},
                    AlignCase{"Centre", platform::TextAlign::Center, platform::VerticalAlign::Middle, false,
                              false, false, false},
                    AlignCase{"BottomRight", platform::TextAlign::Right, platform::VerticalAlign::Bottom,
                              false, true, false, true}),
    [](const testing::TestParamInfo<AlignCase>& info) { return std::string(info.param.name); });

}  // namespace
