/*
 * Builds interface objects by layering components on a common base: element creates the child
 * object and gives it a RectTransform, and each builder adds its widgets and returns the one the
 * caller will configure. Compound widgets are assembled from the simpler builders, with their
 * parts as child objects. The references returned are to components held by the new objects, not
 * to anything the caller owns.
 */
#include "platform/ui/UIFactory.h"

#include "platform/app/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogChannel.h"
#include "platform/render/Sprite.h"

namespace platform::ui {
namespace {

GameObject& element(GameObject& parent, std::string name, const RectDef& rect) {
    GameObject& o = parent.engine().createObject(std::move(name), &parent);
    o.addComponent<RectTransform>(rect);
    return o;
}

}  // namespace

// The RectTransform is required: UISystem::layout skips a canvas whose object has none, leaving it
// with nothing to draw or hit.
GameObject& createCanvas(Engine& engine, std::string name, const CanvasDef& def) {
    GameObject& o = engine.createObject(std::move(name));
    o.addComponent<RectTransform>(RectDef::fill());
    o.addComponent<Canvas>(def);
    return o;
}

GameObject& createRect(GameObject& parent, std::string name, const RectDef& rect) {
    return element(parent, std::move(name), rect);
}

Image& createImage(GameObject& parent, std::string name, const RectDef& rect, const ImageDef& def) {
    return element(parent, std::move(name), rect).addComponent<Image>(def);
}

Text& createText(GameObject& parent, std::string name, const RectDef& rect, const TextDef& def) {
    return element(parent, std::move(name), rect).addComponent<Text>(def);
}

Button& createButton(GameObject& parent, std::string name, const RectDef& rect, const ImageDef& look,
                     const ButtonDef& def) {
    GameObject& o = element(parent, std::move(name), rect);
    o.addComponent<Image>(look);
    return o.addComponent<Button>(def);
}

Button& createButton(GameObject& parent, std::string name, const RectDef& rect, const ImageDef& look,
                     const ButtonDef& def, const TextDef& label) {
    Button& button = createButton(parent, std::move(name), rect, look, def);
    // The label lies over the whole button, so presses reach the button's image only while the
    // label's raycastTarget is off, as it is by default.
    createText(button.gameObject(), "Label", RectDef::fill(), label);
    return button;
}

Slider& createSlider(GameObject& parent, std::string name, const RectDef& rect, const SliderLook& look,
                     const SliderDef& def) {
    GameObject& o = element(parent, std::move(name), rect);
    o.addComponent<Image>(look.track);
    // Fill is made before Handle, so the handle, being the later sibling, draws over it.
    Image& fill = createImage(o, "Fill", RectDef::fill(), look.fill);
    Image& handle = createImage(o, "Handle", RectDef::anchored({0.0f, 0.5f}, look.handleSize), look.handle);
    Slider& slider = o.addComponent<Slider>(def);
    // The slider moves anchors rather than pictures, so it is handed the RectTransforms that
    // element put on both objects.
    slider.setParts(fill.gameObject().getComponent<RectTransform>(),
                    handle.gameObject().getComponent<RectTransform>());
    return slider;
}

ScrollView& createScrollView(GameObject& parent, std::string name, const RectDef& rect,
                             const ScrollViewDef& def, const RectDef& content) {
    RectDef viewport = rect;
    // Clipping is forced on in a copy, whatever the caller's rect says, since scrolled content
    // would otherwise show outside the viewport.
    viewport.clipChildren = true;
    GameObject& o = element(parent, std::move(name), viewport);
    // Catches the pointer between the rows, so a drag anywhere in the viewport scrolls.
    o.addComponent<UIElement>();
    // Made as the first child, which is the one ScrollView takes as its content when setContent is
    // not called.
    element(o, "Content", content);
    return o.addComponent<ScrollView>(def);
}

// A name that resolves to no file is logged here and gives null; a file that is found goes to
// Sprite::loadPng, whose result is passed on as it is.
std::shared_ptr<Sprite> loadSprite(Engine& engine, std::string_view resource) {
    const std::optional<std::filesystem::path> file = engine.resources().find(resource, {".png", ""});
    if (!file) {
        log::error("UI", "no picture \"" + std::string(resource) + "\"");
        return nullptr;
    }
    return Sprite::loadPng(*file);
}

}  // namespace platform::ui
