// Building interface trees from definition structs: what scene builders (src/scenes) call to describe a
// screen as data. Every object made here carries a RectTransform; widgets go on top of it.
// Engine layer: depends on the ui widgets and platform/app/Resources.
//
//   GameObject& hud = ui::createCanvas(engine, "HUD", {.sortOrder = 10});
//   ui::createImage(hud, "TopBar", RectDef::horizontalBand(1.0f, 160.0f),
//                   {.color = {1, 1, 1, 0.9f}, .shape = ImageShape::RoundedRect});
//   Button& home = ui::createButton(hud, "Home", RectDef::anchored({0, 1}, {120, 120}, {30, -20}),
//                                   {.color = kAccent, .shape = ImageShape::Ellipse}, {.handler = "home"});
//   home.addListener([&] { ... });
//
// Positions and sizes are canvas units: the 1080 x 1920 reference always fits the screen, and anchors put
// elements against the edges of taller or wider screens. Children draw over their parent, later siblings over
// earlier ones, higher canvases over lower. Images catch the pointer unless ImageDef::raycastTarget is off;
// texts let it through. The rest of the toolkit goes on the objects made here: LayoutGroup (rows, columns,
// grids), Animator (named states; play() and end listeners), PointerEvents (enter, exit, drag for any
// element). Engine::eventSystem() answers isPointerOverGameObject and dispatches the pointer;
// UISystem::of(engine) holds the canvases and the text counter; listUIElements (UITree.h) lists what a tool
// may press.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace platform {
class Engine;
class GameObject;
class Sprite;
}  // namespace platform

namespace platform::ui {

// A root object filling the screen, with its Canvas.
GameObject& createCanvas(Engine& engine, std::string name, const CanvasDef& def = {});
// A plain rect: a group to place, scale, fade or switch children together.
GameObject& createRect(GameObject& parent, std::string name, const RectDef& rect);
Image& createImage(GameObject& parent, std::string name, const RectDef& rect, const ImageDef& def);
Text& createText(GameObject& parent, std::string name, const RectDef& rect, const TextDef& def);
// An image that is pressed (its tint shows the button's looks).
Button& createButton(GameObject& parent, std::string name, const RectDef& rect, const ImageDef& look,
                     const ButtonDef& def);
// The same with a text child "Label" filling it.
Button& createButton(GameObject& parent, std::string name, const RectDef& rect, const ImageDef& look,
                     const ButtonDef& def, const TextDef& label);

struct SliderLook {
    ImageDef track = {.color = {0.85f, 0.86f, 0.9f, 1.0f}, .shape = ImageShape::RoundedRect};
    ImageDef fill = {.color = {0.36f, 0.55f, 0.93f, 1.0f}, .shape = ImageShape::RoundedRect};
    ImageDef handle = {.color = {1.0f, 1.0f, 1.0f, 1.0f}, .shape = ImageShape::Ellipse};
    Vector2 handleSize{64.0f, 64.0f};
};
// The track image carries the slider; children "Fill" (left edge to the value) and "Handle".
Slider& createSlider(GameObject& parent, std::string name, const RectDef& rect, const SliderLook& look,
                     const SliderDef& def);

// A clipping viewport that catches drags anywhere inside, with a child "Content" placed by `content` (by
// default a band along the viewport's top, 1000 units tall: set its height, or give it a fitting
// LayoutGroup).
ScrollView& createScrollView(GameObject& parent, std::string name, const RectDef& rect,
                             const ScrollViewDef& def,
                             const RectDef& content = RectDef::horizontalBand(1.0f, 1000.0f));

// A PNG named like a resource ("art/star" is assets/art/star.png); null (and an error line) when it cannot be
// read. Pass the same name as the ImageDef's `picture`.
std::shared_ptr<Sprite> loadSprite(Engine& engine, std::string_view resource);

}  // namespace platform::ui
