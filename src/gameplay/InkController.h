// Meters the ink of the strokes being drawn against the level's budget and reports the running total.
#pragma once

#include "shared/Delegates.h"
#include "gameplay/InputHelper.h"
#include "platform/core/Component.h"

class DrawingManager;

class InkController : public platform::Component {
public:
    DrawingManager* drawingManager = nullptr;
    InputHelper inputHelper;
    int usedInk = 0;
    int limitInk = 100;
    Delegates::CallBackWith1Params<int> onInkUsing;
    int lastonTouchMoveInkUsed = 0;

    void onTouchDown(platform::Vector3 position);
    void onTouchMove(platform::Vector3 position);
    void onTouchUp(platform::Vector3 position);

protected:
    void awake() override { initInput(); }
    void update() override;

private:
    void initInput();
    bool drawingEnabled() const;
};
