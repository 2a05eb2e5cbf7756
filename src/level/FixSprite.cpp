#include "level/FixSprite.h"

