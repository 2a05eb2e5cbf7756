/*
 * Passes trigger contacts of objects tagged Character on to the GameController, and drops them
 * while there is no controller.
 */
#include "level/ScreenShotRegion.h"

#include "gameplay/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

void ScreenShotRegion::onTriggerEnter2D(platform::Collider2D& other) {
    if (!other.gameObject().compareTag("Character") || !GameController::instance) return;
    GameController::instance->StartScreenShot();
}
