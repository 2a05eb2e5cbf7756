// An obstacle that wakes at the release; its mass follows its shape's area, set whenever that changes.
#pragma once

#include "level/Obstacle.h"
#include "platform/core/Handle.h"

namespace platform {
class Rigidbody2D;
}

class YellowObstacle : public Obstacle {
public:
    platform::Handle<platform::Rigidbody2D> rigidbody2D;

    void UpdateOnEditor() override;
    void config();
    // Area-derived mass times the tuning factor, from scratch so it never compounds.
    void setMass();
    void setAngularDrag();

protected:
    void awake() override;
};
