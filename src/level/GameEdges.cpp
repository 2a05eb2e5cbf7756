/*
 * Passes a trigger contact on to the game controller when the other object is tagged Character,
 * and ignores it while no controller exists.
 */
#include "level/GameEdges.h"

#include "gameplay/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

void GameEdges::onTriggerEnter2D(platform::Collider2D& other) {
    const std::string& tag = other.gameObject().tag();
    if (tag.empty() || tag != "Character" || !GameController::instance) return;
    GameController::instance->onCharacterMeetEdges(other.gameObject(), gameObject());
}
