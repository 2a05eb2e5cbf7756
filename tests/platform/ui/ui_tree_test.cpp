/*
 * Checks the flat list of interface elements read from a running scene: which elements appear,
 * under what paths and with what properties, and that a reported rectangle can be used to press
 * its element. The fixture builds one dialog, steps a frame so that positions are worked out, and
 * then takes the list. That list is a snapshot, so a test that changes the scene must ask for a
 * new one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIScene.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITree.h"

namespace {

using platform::UINode;
using ui_test::GameObject;
using ui_test::RectDef;
using ui_test::sameRect;
using ui_test::UIScene;
namespace ui = platform::ui;

// Returns the first match, or null if there is none. The pointer leads into the given vector and
// is good just as long as that vector lives unchanged.
const UINode* byPath(const std::vector<UINode>& nodes, const std::string& path) {
    for (const UINode& n : nodes)
        if (n.path == path) return &n;
    return nullptr;
}

// A small dialog on a 540 x 960 screen (canvas scale 0.5).
class DialogTree : public testing::Test {
protected:
    DialogTree() {
        GameObject& root = scene.canvas(3, "Dialogs");
        GameObject& win = ui::createImage(root, "WinDialog", RectDef::anchored({0.5f, 0.5f}, {800, 600}),
                                          {.picture = "art/panel"})
                              .gameObject();
        ui::createText(win, "Title", RectDef::anchored({0.5f, 1.0f}, {600, 100}, {0, -20}),
                       {.text = "Level 3"});
        // In pixels this is 150 x 60, centred on x 270 and 20 above the dialog's bottom edge at
        // 330, hence the {195, 350, 150, 60} expected later.
        next = &ui::createButton(win, "Next", RectDef::anchored({0.5f, 0.0f}, {300, 120}, {0, 40}), {},
                                 {.handler = "nextLevel"}, {.text = "Next"});
        GameObject& hidden = ui::createButton(win, "Hint", RectDef::anchored({0, 0}, {100, 100}), {},
                                              {.handler = "onHintClick"})
                                 .gameObject();
        // Inactive, so it must be missing from the list.
        hidden.setActive(false);
        GameObject& viewport = ui::createRect(win, "List", [] {
            RectDef d = RectDef::anchored({1.0f, 0.5f}, {200, 200});
            d.clipChildren = true;
            return d;
        }());
        // 100 x 150 pixels hung from the top of a 100 x 100 viewport, so its lower third sticks
        // out and is clipped away.
        ui::createImage(viewport, "Row", RectDef::anchored({0.5f, 1.0f}, {200, 300}), {});
        scene.step();
        nodes = platform::listUIElements(scene.engine());
    }

    UIScene scene{540, 960};
    platform::Button* next = nullptr;
    std::vector<UINode> nodes;
};

TEST_F(DialogTree, ListsActiveElementsDepthFirstWithTheirPaths) {
    std::vector<std::string> paths;
    for (const UINode& n : nodes) paths.push_back(n.path);
    // Parents come before their children and siblings keep their creation order. Label is the
    // child that the button made for its text.
    EXPECT_EQ(paths, (std::vector<std::string>{"Dialogs", "Dialogs/WinDialog", "Dialogs/WinDialog/Title",
                                               "Dialogs/WinDialog/Next", "Dialogs/WinDialog/Next/Label",
                                               "Dialogs/WinDialog/List", "Dialogs/WinDialog/List/Row"}));
}

TEST_F(DialogTree, DescribesWhatEachElementShowsAndDoes) {
    const UINode* canvas = byPath(nodes, "Dialogs");
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->kind, "canvas");
    EXPECT_TRUE(sameRect(canvas->rect, {0, 0, 540, 960}));

    const UINode* dialog = byPath(nodes, "Dialogs/WinDialog");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->kind, "image");
    EXPECT_EQ(dialog->picture, "art/panel");
    EXPECT_FALSE(dialog->interactable);
    EXPECT_FALSE(dialog->handler);

    const UINode* title = byPath(nodes, "Dialogs/WinDialog/Title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->kind, "text");
    EXPECT_EQ(title->text, "Level 3");
    EXPECT_FALSE(title->picture);

    const UINode* button = byPath(nodes, "Dialogs/WinDialog/Next");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->name, "Next");
    EXPECT_EQ(button->kind, "button");
    EXPECT_EQ(button->handler, "nextLevel");
    EXPECT_EQ(button->text, "Next") << "a button reports its label";
    EXPECT_TRUE(button->interactable);
    // 300 x 120 units, 40 above the bottom of the dialog (which spans y 330..630 pixels).
    EXPECT_TRUE(sameRect(button->rect, {195, 350, 150, 60}));

    next->setInteractable(false);
    // The temporary list lives until the end of this statement, so the pointer into it is still
    // valid when read.
    EXPECT_FALSE(byPath(platform::listUIElements(scene.engine()), "Dialogs/WinDialog/Next")->interactable);
}

TEST_F(DialogTree, ReportsTheVisiblePartOfClippedElements) {
    const UINode* row = byPath(nodes, "Dialogs/WinDialog/List/Row");
    ASSERT_TRUE(row);
    const UINode* list = byPath(nodes, "Dialogs/WinDialog/List");
    EXPECT_TRUE(sameRect(row->rect, list->rect));
}

TEST_F(DialogTree, PressingTheCentreOfAListedButtonClicksIt) {
    int clicks = 0;
    next->addListener([&] { ++clicks; });
    // Reported rectangles are in screen pixels, the same space that click takes: the centre here
    // is (270, 380).
    const platform::Rect r = byPath(nodes, "Dialogs/WinDialog/Next")->rect;
    scene.click(r.center());
    EXPECT_EQ(clicks, 1);
}

TEST(UITree, EmptyWithoutCanvases) {
    // canvas() is not called here, so the listing has no root to start from.
    UIScene scene;
    EXPECT_TRUE(platform::listUIElements(scene.engine()).empty());
}

}  // namespace
