/*
 * Drives a slider, layout groups and pointer events through simulated input and frames, then
 * compares screen rectangles, values and the sequence of callbacks heard. On the screen used here
 * one canvas unit is one pixel and y grows upwards, so expected numbers follow straight from the
 * definitions. Callbacks append to a vector, and comparing the whole vector catches extra, missing
 * and misordered reports alike. The slider and layout scenes are stepped once before rectangles
 * are read, so that the layout has run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIScene.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Slider.h"

namespace {

using platform::LayoutGroupDef;
using platform::LayoutKind;
using platform::Padding;
using PointerEventType = platform::PointerEvents::Type;
using platform::RectTransform;
using ui_test::GameObject;
using ui_test::Rect;
using ui_test::RectDef;
using ui_test::sameRect;
using ui_test::UIScene;
using ui_test::Vector2;
namespace ui = platform::ui;

// --- Slider: a 1000 x 60 unit track centred on a 1080 x 1920 screen, x 40..1040 ----------------------------

class SliderScene : public testing::Test {
protected:
    SliderScene() {
        slider = &ui::createSlider(scene.canvas(), "Volume", RectDef::anchored({0.5f, 0.5f}, {1000, 60}), {},
                                   {.value = 0.25f, .handler = "setVolume"});
        // Keeps reports in order, so a value reported twice would show up as an extra entry.
        slider->addListener([this](float v) { heard.push_back(v); });
        scene.step();
    }
    Rect part(const char* name) {
        // Searches the whole engine by name, which works because a test has a single slider. The
        // name must exist, since the result is used unchecked.
        return scene.engine().find(name)->getComponent<RectTransform>()->screenRect();
    }

    UIScene scene;
    platform::Slider* slider = nullptr;
    std::vector<float> heard;
};

TEST_F(SliderScene, TheFillAndHandleShowTheValue) {
    // A quarter of the 1000 unit track is 250, so the fill ends and the handle sits at 40 + 250 =
    // 290.
    EXPECT_TRUE(sameRect(part("Fill"), {40, 930, 250, 60}));
    EXPECT_FLOAT_EQ(part("Handle").center().x, 290.0f);
}

TEST_F(SliderScene, PressingAndDraggingSetTheValueAlongTheTrack) {
    // (540 - 40) / 1000 = 0.5: the press alone sets the value, before any movement.
    scene.press({540, 960});
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    // y 1100 is above the track's 930..990, yet x still counts: (840 - 40) / 1000 = 0.8.
    scene.moveTo({840, 1100});
    EXPECT_FLOAT_EQ(slider->value(), 0.8f) << "the drag goes on off the track";
    // 1.96 along the track, clamped to 1.
    scene.moveTo({2000, 960});
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    // Releasing at the same place changes nothing, so no fourth report follows.
    scene.release({2000, 960});
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 0.8f, 1.0f}));
    EXPECT_FLOAT_EQ(part("Handle").center().x, 1040.0f);
}

TEST_F(SliderScene, SetValueClampsAndReportsOnlyChanges) {
    // Clamping comes before the comparison with the old value: 2 becomes 1 and is reported, the
    // next 1 is no change, and -1 becomes 0 and is reported.
    slider->setValue(2.0f);
    slider->setValue(1.0f);
    slider->setValue(-1.0f);
    EXPECT_EQ(heard, (std::vector<float>{1.0f, 0.0f}));
    slider->setInteractable(false);
    // On an interactable slider this click would set 0.5.
    scene.click({540, 960});
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

// --- Layout groups: a 1000 x 1000 unit panel at the centre of a 1080 x 1920 screen
// ----------------------------

struct LayoutCase {
    const char* name;
    LayoutGroupDef def;
    // Sizes the children are created with. A grid replaces them with its cell size, which is why
    // the grid cases get by with 1 x 1.
    std::vector<Vector2> sizes;
    std::vector<Rect> expected;  // screen pixels; the panel spans x 40..1040, y 460..1460 unless it fits
    Vector2 panelSize;           // after fitting, around the panel's centre pivot
};

class Layout : public testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, PlacesTheActiveChildren) {
    const LayoutCase& c = GetParam();
    UIScene scene;
    GameObject& panel =
        ui::createRect(scene.canvas(), "Panel", RectDef::anchored({0.5f, 0.5f}, {1000, 1000}));
    panel.addComponent<platform::LayoutGroup>(c.def);
    // First in the panel but inactive: if it took up a slot, the other children would be shifted.
    ui::createRect(panel, "Hidden", RectDef::anchored({0.5f, 0.5f}, {10, 10})).setActive(false);
    std::vector<RectTransform*> children;
    // The children are anchored to the panel's centre, so without the group they would all sit
    // there on top of each other.
    for (std::size_t i = 0; i < c.sizes.size(); ++i)
        children.push_back(
            ui::createRect(panel, "C" + std::to_string(i), RectDef::anchored({0.5f, 0.5f}, c.sizes[i]))
                .getComponent<RectTransform>());
    scene.step();
    for (std::size_t i = 0; i < children.size(); ++i)
        EXPECT_TRUE(sameRect(children[i]->screenRect(), c.expected[i])) << "child " << i;
    // Fitting resizes the panel about its centre at (540, 960): a width of 220 gives x 430..650.
    EXPECT_TRUE(sameRect(panel.getComponent<RectTransform>()->screenRect(),
                         {540 - c.panelSize.x / 2, 960 - c.panelSize.y / 2, c.panelSize.x, c.panelSize.y}));
}

// Column from the top: 1460 - 10 - 100 = 1350 for the first child, then 1350 - 20 - 50 = 1280.
// Fitted row: 5 + 100 + 10 + 100 + 5 = 220 wide, the height staying 1000. Fitted grid: three cells
// of 300 with two gaps of 50 fill the 1000 width, so the fourth wraps; two rows need 200 + 50 +
// 200 = 450, the panel's top moves to 1185 and the rows start at 985 and 735. With fixed columns
// the block is centred as a whole, so a lone last cell stays in the left column.
INSTANTIATE_TEST_SUITE_P(
    LayoutGroup, Layout,
    testing::Values(
        LayoutCase{"ColumnFromTheTopCentred",
                   {.kind = LayoutKind::Vertical, .spacing = {0, 20}, .padding = Padding::all(10)},
                   {{200, 100}, {400, 50}},
                   {{440, 1350, 200, 100}, {340, 1280, 400, 50}},
                   {1000, 1000}},
        LayoutCase{"ColumnFillingAcross",
                   {.kind = LayoutKind::Vertical, .padding = {.left = 50, .right = 50}, .fillAcross = true},
                   {{200, 100}},
                   {{90, 1360, 900, 100}},
                   {1000, 1000}},
        LayoutCase{"RowCentredBothWays",
                   {.kind = LayoutKind::Horizontal, .spacing = {100, 0}, .childAlignment = {0.5f, 0.5f}},
                   {{200, 200}, {200, 100}},
                   {{290, 860, 200, 200}, {590, 910, 200, 100}},
                   {1000, 1000}},
        LayoutCase{"RowFittingItsWidth",
                   {.kind = LayoutKind::Horizontal,
                    .spacing = {10, 0},
                    .padding = Padding::all(5),
                    .childAlignment = {0, 1},
                    .fitContent = true},
                   {{100, 100}, {100, 100}},
                   {{435, 1355, 100, 100}, {545, 1355, 100, 100}},
                   {220, 1000}},
        LayoutCase{"GridWrapsRowsAndFitsItsHeight",
                   {.kind = LayoutKind::Grid,
                    .spacing = {50, 50},
                    .childAlignment = {0, 1},
                    .cellSize = {300, 200},
                    .fitContent = true},
                   {{1, 1}, {1, 1}, {1, 1}, {1, 1}},
                   {{40, 985, 300, 200}, {390, 985, 300, 200}, {740, 985, 300, 200}, {40, 735, 300, 200}},
                   {1000, 450}},
        LayoutCase{
            "GridWithFixedColumnsCentred",
            {.kind = LayoutKind::Grid, .childAlignment = {0.5f, 1}, .cellSize = {200, 200}, .columns = 2},
            {{1, 1}, {1, 1}, {1, 1}},
            {{340, 1260, 200, 200}, {540, 1260, 200, 200}, {340, 1060, 200, 200}},
            {1000, 1000}}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// --- Pointer events: enter and exit for the mouse and fingers, drag ---------------------------------------

TEST(PointerEvents, EnterAndExitFollowTheMouseAndFingers) {
    UIScene scene;
    GameObject& card =
        ui::createImage(scene.canvas(), "Card", RectDef::anchored({0.5f, 0.5f}, {200, 200}), {}).gameObject();
    auto& events = card.addComponent<platform::PointerEvents>();
    std::vector<std::string> heard;
    events.on(PointerEventType::Enter, [&](const platform::UIPointerEvent& e) {
        heard.push_back("enter " + std::to_string(e.pointerId));
    });
    events.on(PointerEventType::Exit, [&](const platform::UIPointerEvent& e) {
        heard.push_back("exit " + std::to_string(e.pointerId));
    });
    // The card spans x 440..640, y 860..1060, so this move is off it and must be silent.
    scene.moveTo({100, 100});
    scene.moveTo({540, 960});
    // Still on the card, so no second enter is expected.
    scene.moveTo({560, 980});
    scene.moveTo({900, 960});
    scene.finger(0, platform::TouchPhase::Began, {540, 960});
    // The finger lifts while over the card, and an exit is expected all the same. The mouse is
    // heard as pointer -1 and the finger as 0.
    scene.finger(0, platform::TouchPhase::Ended, {540, 960});
    scene.step();
    EXPECT_EQ(heard, (std::vector<std::string>{"enter -1", "exit -1", "enter 0", "exit 0"}));
}

// The pointer over a button inside a card is over the card too: the card hears no exit, and the button's
// own enter does not hide it.
TEST(PointerEvents, EnterAndExitReachEveryElementUnderThePointer) {
    UIScene scene;
    GameObject& card =
        ui::createImage(scene.canvas(), "Card", RectDef::anchored({0.5f, 0.5f}, {400, 400}), {}).gameObject();
    ui::createButton(card, "Inside", RectDef::anchored({0.5f, 0.5f}, {100, 100}), {}, {});
    std::vector<std::string> heard;
    auto& events = card.addComponent<platform::PointerEvents>();
    events.on(PointerEventType::Enter, [&](const platform::UIPointerEvent&) { heard.push_back("enter"); });
    events.on(PointerEventType::Exit, [&](const platform::UIPointerEvent&) { heard.push_back("exit"); });
    scene.moveTo({400, 960});  // on the card
    scene.moveTo({540, 960});  // on the button in it
    scene.moveTo({400, 960});
    scene.moveTo({100, 960});  // away
    // Neither stepping onto the button nor going back to the bare card adds an entry.
    EXPECT_EQ(heard, (std::vector<std::string>{"enter", "exit"}));
}

TEST(PointerEvents, ADragReportsItsCourseAndTakesNoClick) {
    UIScene scene;
    GameObject& card =
        ui::createImage(scene.canvas(), "Card", RectDef::anchored({0.5f, 0.5f}, {200, 200}), {}).gameObject();
    auto& events = card.addComponent<platform::PointerEvents>();
    std::vector<std::string> heard;
    for (auto type : {PointerEventType::Down, PointerEventType::Up, PointerEventType::Click,
                      PointerEventType::BeginDrag, PointerEventType::Drag, PointerEventType::EndDrag})
        events.on(type, [&heard, type](const platform::UIPointerEvent& e) {
            // Entries carry the enumerator's number, so reordering the enum changes the expected
            // strings: 2 is Down, 3 Up, 5 BeginDrag, 6 Drag and 7 EndDrag. The type is captured by
            // value because the loop variable is gone when the callback runs.
            heard.push_back(std::to_string(static_cast<int>(type)) + "@" +
                            std::to_string(static_cast<int>(e.position.x)));
        });
    scene.press({540, 960});
    scene.moveTo({545, 960});  // under the threshold
    // 60 pixels from the press, so the drag begins and also reports its first movement, both at
    // 600.
    scene.moveTo({600, 960});
    scene.moveTo({700, 960});
    // The end of the drag is heard before the pointer's Up, both at 700.
    scene.release({700, 960});
    // The press and the drag are the same target's, so the drag does not cancel the press: it ends with the
    // release, off the card, so without a click.
    EXPECT_EQ(heard, (std::vector<std::string>{"2@540", "5@600", "6@600", "6@700", "7@700", "3@700"}));
}

}  // namespace
