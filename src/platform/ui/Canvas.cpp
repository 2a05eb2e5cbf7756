/*
 * Converts screen pixels to canvas units and keeps the canvas registered with the UI system while
 * enabled; at scale 2, a 2160 x 3840 screen measures 1080 x 1920 units.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Engine.h"
#include "platform/ui/ReferenceCanvas.h"
#include "platform/ui/UISystem.h"

namespace platform {

float Canvas::scaleFor(int screenWidth, int screenHeight) { return canvas::scale(screenWidth, screenHeight); }

Vector2 Canvas::sizeFor(int screenWidth, int screenHeight) {
    const float s = scaleFor(screenWidth, screenHeight);
    return {static_cast<float>(screenWidth) / s, static_cast<float>(screenHeight) / s};
}

void Canvas::setSortOrder(int order) {
    def_.sortOrder = order;
    // Without a UI system the order is just stored.
    if (UISystem* ui = UISystem::of(engine())) ui->sortCanvases();
}

void Canvas::onEnable() { engine().subsystem<UISystem>().addCanvas(*this); }

void Canvas::onDisable() {
    // Both lists hold raw pointers from the last layout, which must not outlive their elements.
    drawList_.clear();
    hitList_.clear();
    engine().subsystem<UISystem>().removeCanvas(*this);
}

}  // namespace platform
