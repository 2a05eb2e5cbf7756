/*
 * Reports trigger contacts with objects of one tag to the GameController, handing over both
 * objects; a tag still empty at awake becomes Character.
 */
#include "level/Target.h"

#include "gameplay/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

void Target::awake() {
    if (targetTagName.empty()) targetTagName = "Character";
}

void Target::onTriggerEnter2D(platform::Collider2D& other) {
    if (!other.gameObject().compareTag(targetTagName) || !GameController::instance) return;
    GameController::instance->onCharacterMeetTarget(other.gameObject(), gameObject());
}
