#include "ui/Toast.h"

#include "platform/core/Engine.h"

void Toast::show(const std::string& info) {
    text_ = info;
    shownFor_ = 0.0f;
    gameObject().setActive(true);
}

std::optional<std::string> Toast::shownText() const {
    if (!gameObject().activeInHierarchy()) return std::nullopt;
    return text_;
}

void Toast::update() {
    shownFor_ += engine().time().deltaTime;
    if (shownFor_ >= kShowSeconds + kFadeSeconds) gameObject().setActive(false);
}
