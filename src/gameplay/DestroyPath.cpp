/*
 * Copies the lifetime and permanence from the drawing manager once, then counts a non-permanent
 * stroke's time down from the release that finished it and destroys it at zero.
 */
#include "gameplay/DestroyPath.h"

#include "gameplay/DrawingManager.h"
#include "gameplay/DrawnStroke.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

void DestroyPath::start() {
    platform::GameObject* owner = engine().find("DrawingManager");
    managerScript = owner ? owner->getComponent<DrawingManager>() : nullptr;
    if (!managerScript) return;
    destroyCounter = managerScript->lifeTime;
    isPermanent = managerScript->isPermanent;
}

void DestroyPath::update() {
    const DrawnStroke* stroke = gameObject().getComponent<DrawnStroke>();
    // StarTemplate raises cloneNumber after numbering a stroke, so with cloneNumber at 4 the
    // newest stroke is 3.
    const bool newest = stroke && stroke->number == DrawingManager::cloneNumber - 1;
    if (engine().input().getMouseButtonUp(0) && newest) canDestroy = true;
    if (destroyCounter <= 0.0f || isPermanent || !canDestroy) return;
    destroyCounter -= engine().time().deltaTime;
    if (destroyCounter <= 0.0f) engine().destroy(gameObject());
}
