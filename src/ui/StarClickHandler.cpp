/*
 * Takes the star number from the object's own name when a pointer enters and passes it to the
 * StarChanging above.
 */
#include "ui/StarClickHandler.h"

#include "platform/core/GameObject.h"
#include "shared/NameNumber.h"
#include "ui/StarChanging.h"

void StarClickHandler::onPointerEnter(const platform::UIPointerEvent&) {
    const int n = StartScene::numberFromName(gameObject().name());
    if (StarChanging* stars = gameObject().getComponentInParent<StarChanging>()) stars->ChangeStar(n);
}
