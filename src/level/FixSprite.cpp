/*
 * Null until a holder awakes, and again once it is destroyed.
 */
#include "level/FixSprite.h"

FixSprite* FixSprite::instance = nullptr;
