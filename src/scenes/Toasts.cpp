/*
 * Builds the message pop-up under the given canvas: a root carrying the Toast, with a background
 * image and a wrapping text as its children.
 */
#include "scenes/Toasts.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UIFactory.h"
#include "scenes/Looks.h"
#include "scenes/PlayScreenArt.h"
#include "ui/Toast.h"

namespace Scenes {

Toast& addToast(platform::GameObject& canvas) {
    namespace ui = platform::ui;
    using platform::RectDef;
    platform::GameObject& root =
        ui::createRect(canvas, "Toast", RectDef::anchored({0.5f, 0.0f}, {920.0f, 210.0f}, {0.0f, 290.0f}));
    // Hidden before its parts are added, so the card stays off screen until something activates
    // the root.
    root.setActive(false);
    auto& t = root.addComponent<Toast>();
    ui::createImage(root, "Background", RectDef::fill(), looks::rounded(PlayScreenArt::kToast, 56.0f, false));
    // infoText is a plain pointer to the text under this root, so it holds only while that text
    // lives.
    t.infoText =
        &ui::createText(root, "Message", RectDef::fill(20.0f),
                        // Three lines hold a shared file's path.
                        {.fontSize = 44.0f, .color = looks::kWhite, .wrap = true});
    return t;
}

}  // namespace Scenes
