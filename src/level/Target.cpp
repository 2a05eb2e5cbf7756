/*
 * Forwards a trigger entry to the level listener when the entering object carries the wanted tag.
 */
#include "level/Target.h"

#include "level/LevelEvents.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

void Target::awake() {
    // A tag set before awake is kept.
    if (targetTagName.empty()) targetTagName = "Character";
}

void Target::onTriggerEnter2D(platform::Collider2D& other) {
    if (!other.gameObject().compareTag(targetTagName) || !LevelEvents::listener) return;
    LevelEvents::listener->onCharacterMeetTarget(other.gameObject(), gameObject());
}
