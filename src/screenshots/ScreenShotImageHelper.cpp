#include "screenshots/ScreenShotImageHelper.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

void ScreenShotImageHelper::start() {
    auto* rect = gameObject().getComponent<platform::RectTransform>();
    if (!rect) return;
    // A scene's first frame has not been laid out yet, and the width may come from stretched anchors.
    if (rect->laidOutFrame() < 0)
        if (platform::UISystem* ui = platform::UISystem::of(engine())) ui->layout();
    const platform::Rect now = rect->localRect();
    // The size adds to the span between the anchors.
    const float span = now.height - rect->size().y;
    rect->setSize({rect->size().x, now.width * kPortrait - span});
}
