// The level's edges: touching them with the character loses the level.
#pragma once

#include "platform/core/Component.h"

class GameEdges : public platform::Component {
protected:
    void onTriggerEnter2D(platform::Collider2D& other) override;
};
