/*
 * Passes a trigger contact on to the level's listener when the entering object is tagged
 * Character; otherwise nothing happens.
 */
#include "level/GameEdges.h"

#include "level/LevelEvents.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

void GameEdges::onTriggerEnter2D(platform::Collider2D& other) {
    const std::string& tag = other.gameObject().tag();
    if (tag.empty() || tag != "Character" || !LevelEvents::listener) return;
    LevelEvents::listener->onCharacterMeetEdges(other.gameObject(), gameObject());
}
