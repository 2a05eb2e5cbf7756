#include "ui/StarClickHandler.h"

#include "platform/core/GameObject.h"
#include "shared/NameNumber.h"
#include "ui/StarChanging.h"

int StarClickHandler::number() const { return StartScene::numberFromName(gameObject().name()); }

void StarClickHandler::onPointerEnter(const platform::UIPointerEvent& event) {
    StarChanging* stars = gameObject().getComponentInParent<StarChanging>();
    if (!stars) return;
    if (isMouse(event))
        stars->previewStars(number());
    else
        stars->ChangeStar(number());
}

void StarClickHandler::onPointerExit(const platform::UIPointerEvent& event) {
    if (!isMouse(event)) return;
    if (StarChanging* stars = gameObject().getComponentInParent<StarChanging>()) stars->endPreview();
}

void StarClickHandler::onPointerClick(const platform::UIPointerEvent& event) {
    if (!isMouse(event)) return;
    if (StarChanging* stars = gameObject().getComponentInParent<StarChanging>()) stars->ChangeStar(number());
}
