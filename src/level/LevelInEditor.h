// Keeps the character and target of a level present and sized by the tuning values; in play it only
// applies the sizes, since the level's own creation has already spawned both.
#pragma once

#include "platform/core/Component.h"

class Level;

class LevelInEditor : public platform::Component {
public:
    Level* level = nullptr;

    void UpdateOnEditor() { updateCATSize(); }

protected:
    void awake() override;
    void start() override { updateCATSize(); }

private:
    void updateCATSize();
};
