// Stands in for the start scene until its menus exist, so a way home lands on a screen that says so.
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIFactory.h"
#include "scenes/Art.h"
#include "scenes/PlayScreenArt.h"
#include "scenes/Scenes.h"

namespace Scenes {

void buildStartPlaceholder(platform::Engine& e) {
    platform::GameObject& o = e.createObject("Main Camera");
    o.setTag("MainCamera");
    o.transform().setPosition({0.0f, 0.0f, -10.0f});
    o.addComponent<platform::Camera>().setBackgroundColor(Art::kPaper);
    platform::GameObject& canvas = platform::ui::createCanvas(e, "Canvas");
    platform::ui::createText(canvas, "Notice", platform::RectDef::anchored({0.5f, 0.5f}, {900.0f, 300.0f}),
                             {.text = "The start scene is not here yet.\nStart a level with --level N.",
                              .fontSize = 56.0f,
                              .color = PlayScreenArt::kInkText,
                              .wrap = true});
}

}  // namespace Scenes
