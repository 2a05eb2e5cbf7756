// Turns finger movement into strokes. For now only the press bookkeeping the controller and the ink
// meter rely on: the point list is emptied at every press and given a first point where drawing may start.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"

class DrawingManager : public platform::Component {
public:
    std::vector<platform::Vector2> newVerticies;
    float widthStart = 0.2f;
    float widthEnd = 0.2f;
    float massScale = 1.0f;
    platform::LayerMask layerMask = platform::Layers::kAll;

protected:
    void update() override;
};
