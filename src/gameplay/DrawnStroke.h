// What makes a scene object a drawn stroke: the drawing gives one to every stroke object it makes, and
// the game finds strokes by it, never by their names.
#pragma once

#include "platform/core/Component.h"

class DrawnStroke : public platform::Component {
public:
    // The stroke's number, the one its name ends in.
    int number = 0;
};
