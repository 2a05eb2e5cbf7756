/*
 * Tests which pointers count as being over a UI element, for the mouse and for single fingers, and
 * how canvas rectangles map to screen pixels. The fixture starts an engine with one element at a
 * known screen rectangle. Tests script input, run a frame so that the engine takes it in, then
 * query the event system. Switching an element off or destroying it must show in the next query
 * without another frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ReferenceCanvas.h"
#include "platform/ui/UIElement.h"
#include "support/BareEngine.h"

using platform::EventSystem;
using platform::Rect;
using platform::TouchPhase;
using platform::UIElement;
using platform::Vector2;

namespace {

class EventSystemTest : public testing::Test {
protected:
    void SetUp() override { start(1080, 1920); }

    void start(int width, int height) {
        // The old engine has to be gone before emplace builds the next one. The pointers below
        // refer into the old engine, so each of them is assigned again here.
        bare.reset();  // one engine at a time
        testing_support::BareEngineDef def;
        def.width = width;
        def.height = height;
        bare.emplace(def);
        engine = &bare->engine();
        events = &engine->eventSystem();
        panel = &engine->createObject("Panel");
        button = &panel->addComponent<UIElement>();
        button->setScreenRect({100, 100, 200, 100});
    }

    void mouseAt(Vector2 p) {
        engine->input().scriptMouseMove(p);
        engine->frame();
    }

    std::optional<testing_support::BareEngine> bare;
    platform::Engine* engine = nullptr;
    EventSystem* events = nullptr;
    platform::GameObject* panel = nullptr;
    UIElement* button = nullptr;
};

TEST_F(EventSystemTest, MouseOverTheElementRect) {
    struct Case {
        Vector2 at;
        bool over;
    };
    // The button spans x 100 to 300 and y 100 to 200 with its edges included, so (300, 200) hits
    // while (99, 150) and (150, 201) miss by one pixel.
    for (const Case& c : {Case{{150, 150}, true}, Case{{100, 100}, true}, Case{{300, 200}, true},
                          Case{{99, 150}, false}, Case{{150, 201}, false}, Case{{500, 900}, false}}) {
        mouseAt(c.at);
        EXPECT_EQ(events->isPointerOverGameObject(), c.over) << c.at.x << "," << c.at.y;
        EXPECT_EQ(events->isPointerOverGameObject(EventSystem::kMousePointer), c.over);
    }
}

TEST_F(EventSystemTest, FingerIsJudgedAtItsOwnTouch) {
    mouseAt({900, 900});
    // Both touches are scripted before a single frame, finger 1 ahead of finger 0, so a lookup by
    // arrival order instead of by id would swap the results.
    engine->input().scriptTouch(1, TouchPhase::Began, {150, 150});
    engine->input().scriptTouch(0, TouchPhase::Began, {700, 700});
    engine->frame();
    EXPECT_TRUE(events->isPointerOverGameObject(1));
    EXPECT_FALSE(events->isPointerOverGameObject(0));
    EXPECT_FALSE(events->isPointerOverGameObject(2));  // not down
    EXPECT_FALSE(events->isPointerOverGameObject());   // the mouse stayed away

    engine->input().scriptTouch(1, TouchPhase::Ended, {160, 150});
    engine->frame();
    EXPECT_TRUE(events->isPointerOverGameObject(1)) << "a release over a button still counts in its frame";
    // The ended touch lasts for one frame only; after this one the finger is no longer known and
    // counts as over nothing.
    engine->frame();
    EXPECT_FALSE(events->isPointerOverGameObject(1));
}

TEST_F(EventSystemTest, SwitchedOffElementsDoNotCatchThePointer) {
    platform::GameObject& root = engine->createObject("Root");
    panel->setParent(&root);
    const std::vector<std::pair<const char*, std::function<void(bool)>>> switches = {
        {"object inactive", [this](bool on) { panel->setActive(on); }},
        {"parent inactive", [&root](bool on) { root.setActive(on); }},
        {"component disabled", [this](bool on) { button->setEnabled(on); }},
        {"not a raycast target", [this](bool on) { button->setRaycastTarget(on); }},
    };
    mouseAt({150, 150});
    // The pointer stays put and no frame runs between switching and asking, so the query must use
    // the current state. Each switch is turned back on before the next, which keeps the cases
    // independent.
    for (const auto& [name, set] : switches) {
        set(false);
        EXPECT_FALSE(events->isPointerOverGameObject()) << name;
        set(true);
        EXPECT_TRUE(events->isPointerOverGameObject()) << name;
    }
}

TEST_F(EventSystemTest, AnyOfSeveralElementsCounts) {
    auto& other = engine->createObject("Other").addComponent<UIElement>();
    other.setScreenRect({0, 1800, 1080, 120});
    // This point lies outside the button, so only the second element can catch it.
    mouseAt({540, 1850});
    EXPECT_TRUE(events->isPointerOverGameObject());
    other.setRaycastTarget(false);
    EXPECT_FALSE(events->isPointerOverGameObject());
}

TEST_F(EventSystemTest, EnabledElementsAreKnownToTheirEngineOnly) {
    EXPECT_EQ(events->enabledElements(), std::vector<UIElement*>{button});
    // Takes effect at once, so the list must be empty without a frame. From here on panel and
    // button are dangling and must not be used.
    engine->destroyImmediate(*panel);
    EXPECT_TRUE(events->enabledElements().empty());
    mouseAt({150, 150});
    EXPECT_FALSE(events->isPointerOverGameObject()) << "a destroyed element still caught the pointer";
}

struct CanvasCase {
    int width, height;
    Rect canvasRect;
    Rect screen;
};

// Adds the parameter to the existing fixture, whose SetUp still starts a 1080x1920 engine first.
class CanvasRect : public EventSystemTest, public testing::WithParamInterface<CanvasCase> {};

TEST_P(CanvasRect, FitsTheWholeCanvasOnScreen) {
    const CanvasCase& c = GetParam();
    // Replaces the engine from SetUp with one of the size under test, which also renews button and
    // events.
    start(c.width, c.height);
    button->setCanvasRect(c.canvasRect);
    EXPECT_EQ(button->space(), UIElement::Space::Canvas);
    const Rect r = button->screenRect();
    EXPECT_FLOAT_EQ(r.x, c.screen.x);
    EXPECT_FLOAT_EQ(r.y, c.screen.y);
    EXPECT_FLOAT_EQ(r.width, c.screen.width);
    EXPECT_FLOAT_EQ(r.height, c.screen.height);
    mouseAt({r.x + r.width / 2, r.y + r.height / 2});
    EXPECT_TRUE(events->isPointerOverGameObject());
    // One pixel outside the top edge of the mapped rectangle, at the same x as the hit before it,
    // so only the vertical mapping decides.
    mouseAt({r.x + r.width / 2, r.y - 1});
    EXPECT_FALSE(events->isPointerOverGameObject());
}

// The canvas is 1080x1920 and scales by the smaller of the two screen ratios. At 540x960 that is
// 0.5, so x = 100 becomes 50. At 1080x2400 it is 1, and the 480 spare pixels put 240 above the
// canvas. At 1920x1920 it is again 1, and 840 spare pixels put 420 to its left.
INSTANTIATE_TEST_SUITE_P(UIElement, CanvasRect,
                         testing::Values(CanvasCase{1080, 1920, {0, 0, 1080, 100}, {0, 0, 1080, 100}},
                                         CanvasCase{540, 960, {100, 200, 300, 400}, {50, 100, 150, 200}},
                                         // taller screen: width matches, the canvas is centred vertically
                                         CanvasCase{1080, 2400, {0, 0, 1080, 100}, {0, 240, 1080, 100}},
                                         // wider screen: height matches, centred horizontally
                                         CanvasCase{
                                             1920, 1920, {0, 1820, 1080, 100}, {420, 1820, 1080, 100}}),
                         [](const testing::TestParamInfo<CanvasCase>& info) {
                             // Built from the size alone, and test names must be unique, so two
                             // cases with the same screen size would clash.
                             return "Screen" + std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
