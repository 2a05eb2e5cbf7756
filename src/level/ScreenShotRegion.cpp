/*
 * Turns each trigger entry by an object tagged Character into a StartScreenShot call, provided a
 * listener is set.
 */
#include "level/ScreenShotRegion.h"

#include "level/LevelEvents.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

void ScreenShotRegion::onTriggerEnter2D(platform::Collider2D& other) {
    if (!other.gameObject().compareTag("Character") || !LevelEvents::listener) return;
    LevelEvents::listener->StartScreenShot();
}
