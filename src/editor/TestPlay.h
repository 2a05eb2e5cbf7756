// The bar over the play scene while the editor's level is tried there, kept across the play scene's
// reloads: Stop goes back to the editor as it was left. Once the play scene is gone (its home and next
// lead back to the editor too) the bar goes with it.
#pragma once

#include "platform/core/Component.h"

class TestPlay : public platform::Component {
public:
    void stop();

protected:
    void update() override;

private:
    bool playing_ = false;
};
