/*
 * Shows one message at full opacity, then fades it and deactivates its own object, all driven by
 * the time counted in update.
 */
#include "ui/Toast.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void Toast::show(const std::string& info) {
    if (infoText) infoText->setText(info);
    shownFor_ = 0.0f;
    setAlpha(1.0f);
    // The object is inactive after an earlier message ran out, so it has to be activated again for
    // update to run.
    gameObject().setActive(true);
}

bool Toast::showOnScreen(platform::Engine& engine, const std::string& info) {
    Toast* toast = engine.findObjectOfType<Toast>(true);
    if (!toast) return false;
    toast->show(info);
    return true;
}

std::optional<std::string> Toast::shownText() const {
    if (!gameObject().activeInHierarchy() || !infoText) return std::nullopt;
    return infoText->text();
}

void Toast::update() {
    shownFor_ += engine().time().deltaTime;
    if (shownFor_ >= kShowSeconds + kFadeSeconds) {
        gameObject().setActive(false);
        return;
    }
    // Until 2 s the ratio is above 1 and clamps to full; at 2.15 s it is 0.15 / 0.3, half faded.
    setAlpha(std::clamp((kShowSeconds + kFadeSeconds - shownFor_) / kFadeSeconds, 0.0f, 1.0f));
}

void Toast::setAlpha(float alpha) {
    if (auto* rect = gameObject().getComponent<platform::RectTransform>()) rect->setAlpha(alpha);
}
