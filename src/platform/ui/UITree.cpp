/*
 * Lays the canvases out once, then walks each canvas's object tree depth first and appends one
 * record per element to a flat list. describe() does the recursion and hands every child the path
 * built so far, while enabledComponent() and labelOf() decide which components count. Inactive or
 * destroyed children drop out together with their subtrees.
 */
#include "platform/ui/UITree.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

namespace platform {
namespace {

// A disabled component counts as absent, so a switched-off button can be listed as the image or
// plain rect beneath it.
template <class T>
T* enabledComponent(const GameObject& object) {
    T* c = object.getComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

// Searches below the object, not on it. A child's own text wins over texts deeper in that child,
// and an earlier sibling's branch is exhausted before the next one is tried.
const Text* labelOf(const GameObject& object) {
    for (GameObject* child : object.children()) {
        if (child->destroyed() || !child->activeSelf()) continue;
        if (const Text* t = enabledComponent<Text>(*child)) return t;
        if (const Text* t = labelOf(*child)) return t;
    }
    return nullptr;
}

void describe(const GameObject& object, const RectTransform& rect, bool root, const std::string& parentPath,
              std::vector<UINode>& out) {
    UINode node;
    node.name = object.name();
    node.path = root ? object.name() : parentPath + "/" + object.name();
    node.rect = rect.screenRect().intersect(rect.clip());
    const Button* button = enabledComponent<Button>(object);
    const Text* text = enabledComponent<Text>(object);
    const Image* image = enabledComponent<Image>(object);
    const Slider* slider = enabledComponent<Slider>(object);
    const ScrollView* scroll = enabledComponent<ScrollView>(object);
    // The order of the tests settles objects with several components: a button that also carries
    // an image is a "button", and the root is a "canvas" whatever else it holds.
    node.kind = root     ? "canvas"
                : button ? "button"
                : slider ? "slider"
                : scroll ? "scrollView"
                : text   ? "text"
                : image  ? "image"
                         : "rect";
    if (button) {
        node.interactable = button->interactable();
        node.handler = button->handler();
        // A text on the button's own object takes precedence over a label among its descendants.
        if (!text) text = labelOf(object);
    } else if (slider) {
        node.interactable = slider->interactable();
        if (!slider->handler().empty()) node.handler = slider->handler();
    } else if (scroll) {
        node.interactable = true;
    }
    if (text) node.text = text->text();
    if (image && !image->picture().empty()) node.picture = image->picture();
    out.push_back(std::move(node));
    // Copied, because the recursion appends to the same vector and a reallocation would leave a
    // reference into it dangling.
    const std::string path = out.back().path;
    for (GameObject* child : object.children()) {
        if (child->destroyed() || !child->activeSelf()) continue;
        // A child without a RectTransform is skipped along with everything below it.
        if (const RectTransform* childRect = child->getComponent<RectTransform>())
            describe(*child, *childRect, false, path, out);
    }
}

}  // namespace

std::vector<UINode> listUIElements(Engine& engine) {
    std::vector<UINode> nodes;
    UISystem* ui = UISystem::of(engine);
    if (!ui) return nodes;
    // The rects and clips read below come from the last layout, so this has to run before the
    // walk.
    ui->layout();
    for (const Canvas* canvas : ui->canvases())
        if (const RectTransform* rect = canvas->gameObject().getComponent<RectTransform>())
            describe(canvas->gameObject(), *rect, true, "", nodes);
    return nodes;
}

}  // namespace platform
