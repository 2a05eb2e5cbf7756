/*
 * Sends pointer input through real UI scenes and checks which button gets it, how often its
 * listeners run and how it looks meanwhile. The button tests share one fixture whose own listener,
 * first in the list, counts clicks. Input comes from scene helpers such as press and finger, or
 * from scripted events followed by an explicit step, which lets several events fall into one
 * frame. The later tests build their own canvases to check hit order, labels and elements that
 * come and go. Points are screen pixels, y upward.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"

namespace {

using platform::Button;
using platform::EventSystem;
using platform::TouchPhase;
using ui_test::GameObject;
using ui_test::RectDef;
using ui_test::UIScene;
using ui_test::Vector2;
namespace ui = platform::ui;

// A 1080 x 1920 screen with one button of 200 x 100 centred at (540, 960): x 440..640, y 910..1010.
class ButtonScene : public testing::Test {
protected:
    ButtonScene() : root(scene.canvas()) {
        button = &ui::createButton(root, "Play", RectDef::anchored({0.5f, 0.5f}, {200, 100}), {},
                                   {.handler = "play"}, {.text = "Play"});
        button->addListener([this] { ++clicks; });
        scene.step();
    }

    // Must stay declared before root: members are initialised in declaration order, and root binds
    // to the canvas this scene makes.
    UIScene scene;
    GameObject& root;
    Button* button = nullptr;
    int clicks = 0;
};

struct Gesture {
    const char* name;
    Vector2 down;
    Vector2 up;
    int clicks;
};

class ClickGesture : public ButtonScene, public testing::WithParamInterface<Gesture> {};

// The pointer moves to the release point before letting go, so a press that starts outside is seen
// entering the button while held, and must still not count.
TEST_P(ClickGesture, ClicksOnlyOnAReleaseInsideAfterAPressInside) {
    const Gesture& g = GetParam();
    scene.press(g.down);
    scene.moveTo(g.up);
    scene.release(g.up);
    EXPECT_EQ(clicks, g.clicks);
}

// The edges belong to the button: (440, 910) and (640, 1010) are opposite corners, and pressing on
// one and releasing on the other still clicks. ReleasedOutside ends at x 700, 60 pixels beyond the
// right edge, and gives 0.
INSTANTIATE_TEST_SUITE_P(Button, ClickGesture,
                         testing::Values(Gesture{"PressAndReleaseInside", {540, 960}, {600, 990}, 1},
                                         Gesture{"OnTheEdge", {440, 910}, {640, 1010}, 1},
                                         Gesture{"ReleasedOutside", {540, 960}, {700, 960}, 0},
                                         Gesture{"PressedOutside", {300, 960}, {540, 960}, 0},
                                         Gesture{"Elsewhere", {100, 100}, {100, 100}, 0}),
                         [](const testing::TestParamInfo<Gesture>& info) {
                             return std::string(info.param.name);
                         });

// Both events are queued before the single step, so the mouse is already up again when that frame
// ends. The click must come from the events themselves; comparing the held state between frames
// would miss it.
TEST_F(ButtonScene, AQuickTapWithinOneFrameClicks) {
    scene.engine().input().scriptMouseDown(0, {540, 960});
    scene.engine().input().scriptMouseUp(0, {540, 960});
    scene.step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonScene, ANonInteractableButtonStillBlocksButDoesNotClick) {
    EventSystem& events = scene.engine().eventSystem();
    button->setInteractable(false);
    scene.press({540, 960});
    EXPECT_TRUE(events.isPointerOverGameObject()) << "a greyed-out button is still in the way of drawing";
    scene.release({540, 960});
    EXPECT_EQ(clicks, 0);
    button->setInteractable(true);
    scene.click({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonScene, LooksFollowThePointer) {
    const platform::ButtonDef looks;
    auto* image = button->gameObject().getComponent<platform::Image>();
    const Vector2 on{540, 960};
    const Vector2 off{900, 960};
    struct Step {
        const char* what;
        std::function<void()> act;
        platform::Color tint;
    };
    // The order matters, since each step starts from the state the one before left. The pressed
    // tint needs both a held pointer and a position over the button: sliding off gives the normal
    // tint, and coming back gives the pressed one without a new press.
    const std::vector<Step> steps = {
        {"mouse away", [&] { scene.moveTo(off); }, looks.normal},
        {"mouse over", [&] { scene.moveTo(on); }, looks.highlighted},
        {"pressed", [&] { scene.press(on); }, looks.pressed},
        {"slid off while pressed", [&] { scene.moveTo(off); }, looks.normal},
        {"back on, still pressed", [&] { scene.moveTo(on); }, looks.pressed},
        {"released over it", [&] { scene.release(on); }, looks.highlighted},
        {"finger down", [&] { scene.finger(0, TouchPhase::Began, on); }, looks.pressed},
        {"finger slid off", [&] { scene.finger(0, TouchPhase::Moved, off); }, looks.normal},
        {"finger lifted", [&] { scene.finger(0, TouchPhase::Ended, off); }, looks.normal},
        {"made non-interactable", [&] { button->setInteractable(false); }, looks.disabled},
    };
    for (const Step& step : steps) {
        step.act();
        // The last step only calls setInteractable and runs no frame, so the disabled tint has to
        // apply at once.
        EXPECT_EQ(image->drawColor(), step.tint) << step.what;
    }
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonScene, SwitchedOffButtonsAreNotHit) {
    const std::vector<std::pair<const char*, std::function<void(bool)>>> switches = {
        {"object inactive", [this](bool on) { button->gameObject().setActive(on); }},
        {"canvas inactive", [this](bool on) { root.setActive(on); }},
        {"button disabled", [this](bool on) { button->setEnabled(on); }},
    };
    for (const auto& [name, set] : switches) {
        set(false);
        scene.step();
        scene.click({540, 960});
        EXPECT_EQ(clicks, 0) << name;
        set(true);
        scene.step();
        scene.click({540, 960});
        EXPECT_EQ(clicks, 1) << name;
        // Each switch starts counting from zero, so the expected 0 and 1 hold for every round.
        clicks = 0;
    }
}

TEST_F(ButtonScene, ListenersRunInOrderAndMayChangeTheList) {
    std::vector<std::string> calls;
    // Gets its real id only after the first listener is in place, so that listener captures it by
    // reference.
    int second = 0;
    button->addListener([&] {
        calls.push_back("first");
        button->removeListener(second);
    });
    second = button->addListener([&] { calls.push_back("second"); });
    scene.click({540, 960});
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}))
        << "a removal applies from the next click";
    scene.click({540, 960});
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonScene, AListenerMayDestroyTheButton) {
    bool later = false;
    // Runs after the fixture's counter, which is why this click still counts. The button pointer
    // must not be used once this has run, as its object is destroyed.
    button->addListener([this] { scene.engine().destroyImmediate(button->gameObject()); });
    button->addListener([&] { later = true; });
    scene.click({540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(later) << "listeners after the destruction are skipped";
    scene.click({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonScene, FingersPressButtonsOnTheirOwn) {
    // The pivot follows the anchor, so this button rises from y 100 to 200 around x 540, and (540,
    // 150) is its centre.
    Button& other =
        ui::createButton(root, "Other", RectDef::anchored({0.5f, 0.0f}, {200, 100}, {0, 100}), {}, {});
    int otherClicks = 0;
    other.addListener([&] { ++otherClicks; });
    scene.step();
    // Both fingers go down in the same frame, so what each one pressed has to be remembered per
    // finger.
    scene.engine().input().scriptTouch(0, TouchPhase::Began, {540, 960});
    scene.engine().input().scriptTouch(1, TouchPhase::Began, {540, 150});
    scene.step();
    scene.finger(1, TouchPhase::Ended, {540, 150});
    EXPECT_EQ(otherClicks, 1);
    EXPECT_EQ(clicks, 0);
    scene.finger(0, TouchPhase::Moved, {800, 960});
    scene.finger(0, TouchPhase::Ended, {800, 960});
    EXPECT_EQ(clicks, 0) << "the finger left the button before lifting";
}

TEST_F(ButtonScene, AFingerWithItsMirroredMouseClicksOnce) {
    // SDL reports the first finger as mouse events too.
    scene.engine().input().scriptTouch(0, TouchPhase::Began, {540, 960});
    scene.engine().input().scriptMouseDown(0, {540, 960});
    scene.step();
    scene.engine().input().scriptTouch(0, TouchPhase::Ended, {540, 960});
    scene.engine().input().scriptMouseUp(0, {540, 960});
    // Two frames, so that a second click arriving a frame late would be counted as well.
    scene.step(2);
    EXPECT_EQ(clicks, 1);
}

TEST(PointerDispatch, TheTopmostElementTakesThePress) {
    UIScene scene;
    GameObject& back = scene.canvas(0, "Back");
    GameObject& front = scene.canvas(5, "Front");
    std::vector<std::string> hits;
    // hits is captured by reference but name by value: the parameter is gone when the listener
    // runs, while the string literal it points to lives on.
    auto button = [&](GameObject& parent, const char* name, Vector2 position) {
        ui::createButton(parent, name, RectDef::anchored({0.5f, 0.5f}, {300, 300}, position), {}, {})
            .addListener([&hits, name] { hits.push_back(name); });
    };
    // Created first but on the higher canvas.
    button(front, "frontCanvas", {300, 0});
    // Positions are offsets from (540, 960). At 300 units wide, lower covers x 390 to 690,
    // laterSibling 490 to 790, and both frontCanvas and underFront 690 to 990.
    button(back, "lower", {0, 0});
    button(back, "laterSibling", {100, 0});
    button(back, "underFront", {300, 0});
    // A label over a button lets the press through.
    ui::createText(back, "Caption", RectDef::anchored({0.5f, 0.5f}, {600, 100}), {.text = "over"});
    // The caption spans x 240 to 840 and y 910 to 1010, so the three clicks below all land on it
    // too.
    scene.step();
    scene.click({470, 960});  // only "lower"
    scene.click({560, 960});  // "lower" and "laterSibling" overlap
    scene.click({800, 960});  // "underFront" below the front canvas
    EXPECT_EQ(hits, (std::vector<std::string>{"lower", "laterSibling", "frontCanvas"}));
    EXPECT_EQ(scene.ui().raycast({800, 960})->name(), "frontCanvas");
    EXPECT_EQ(scene.ui().raycast({50, 50}), nullptr);
    front.getComponent<platform::Canvas>()->setSortOrder(-1);
    scene.click({800, 960});
    EXPECT_EQ(hits.back(), "underFront") << "a canvas moved below takes presses after the others";
}

TEST(PointerDispatch, TheEventSystemSeesLaidOutImagesButNotLabels) {
    UIScene scene(540, 960);
    EventSystem& events = scene.engine().eventSystem();
    GameObject& root = scene.canvas();
    ui::createImage(root, "TopBar", RectDef::horizontalBand(1.0f, 160.0f), {});
    ui::createText(root, "Hint", RectDef::anchored({0.5f, 0.5f}, {600, 100}), {.text = "Draw a line"});
    scene.step();
    // The canvas scale is 0.5 here, so the 160-unit bar covers y 880 to 960, and 881 and 879 lie
    // one pixel either side of its lower edge. (270, 480) is the middle of the label, which does
    // not count.
    const std::vector<std::pair<Vector2, bool>> cases = {
        {{270, 950}, true}, {{10, 881}, true}, {{270, 879}, false}, {{270, 480}, false}};
    for (const auto& [at, over] : cases) {
        scene.moveTo(at);
        EXPECT_EQ(events.isPointerOverGameObject(), over) << at.x << "," << at.y;
    }
}

// However an element comes to its object and goes, hit tests see exactly the enabled ones.
TEST(PointerDispatch, ElementsJoinAndLeaveTheirRect) {
    UIScene scene;
    GameObject& root = scene.canvas();
    auto hitAtCentre = [&scene] {
        scene.step();
        return scene.ui().raycast({540, 960}) != nullptr;
    };
    GameObject& box = ui::createRect(root, "Box", RectDef::anchored({0.5f, 0.5f}, {200, 200}));
    EXPECT_FALSE(hitAtCentre()) << "a plain rect catches nothing";
    auto& image = box.addComponent<platform::Image>();
    EXPECT_TRUE(hitAtCentre()) << "an image added later";
    image.setEnabled(false);
    EXPECT_FALSE(hitAtCentre()) << "disabled";
    image.setEnabled(true);
    EXPECT_TRUE(hitAtCentre()) << "enabled again";
    box.setActive(false);
    EXPECT_FALSE(hitAtCentre()) << "object inactive";
    box.setActive(true);
    EXPECT_TRUE(hitAtCentre()) << "object active again";
    box.getComponent<platform::RectTransform>()->setEnabled(false);
    EXPECT_FALSE(hitAtCentre()) << "its rect switched off";
    box.getComponent<platform::RectTransform>()->setEnabled(true);
    EXPECT_TRUE(hitAtCentre()) << "its rect back";
    box.removeComponentImmediate(image);
    EXPECT_FALSE(hitAtCentre()) << "removed";

    // The box has no image by now, so a hit at the centre can only come from this object. Its
    // element is added before there is a rect and must be picked up once the rect arrives.
    GameObject& legacy = scene.engine().createObject("Legacy", &root);
    legacy.addComponent<platform::UIElement>();
    legacy.addComponent<platform::RectTransform>(RectDef::anchored({0.5f, 0.5f}, {200, 200}));
    EXPECT_TRUE(hitAtCentre()) << "an element that came before its rect";
}

}  // namespace
