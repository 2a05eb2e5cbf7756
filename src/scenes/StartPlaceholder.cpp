// Stands in for the start scene until its menus exist, so a way home lands somewhere.
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "scenes/Art.h"
#include "scenes/Scenes.h"

namespace Scenes {

void buildStartPlaceholder(platform::Engine& e) {
    platform::GameObject& o = e.createObject("Main Camera");
    o.setTag("MainCamera");
    o.transform().setPosition({0.0f, 0.0f, -10.0f});
    o.addComponent<platform::Camera>().setBackgroundColor(Art::kPaper);
}

}  // namespace Scenes
