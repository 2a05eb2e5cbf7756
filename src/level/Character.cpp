/*
 * Looks up the body once, so GameController can switch its type.
 */
#include "level/Character.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"

void Character::awake() { rigidbody2D = gameObject().getComponent<platform::Rigidbody2D>(); }
