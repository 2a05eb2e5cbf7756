// The orthographic camera component: visible area, background colour and screen <-> world conversion.
// Depends on platform/core; screen pixels have their origin at the bottom left, sized as the engine's screen.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Affine2.h"

namespace platform {

class Engine;

class Camera : public Component {
public:
    // The first active, enabled camera whose object is tagged "MainCamera", else the first active camera.
    static Camera* main(Engine& engine);

    // Half the visible height in world units.
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float size);
    Color backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(Color color) { backgroundColor_ = color; }

    // Width over height of the engine's screen.
    float aspect() const;
    // `screen.z` is the distance in front of the camera: a camera at z -10 maps screen z 10 to world z 0.
    Vector3 screenToWorldPoint(Vector3 screen) const;
    // The result's z is the distance in front of the camera.
    Vector3 worldToScreenPoint(Vector3 world) const;
    // World (x, y) to screen pixels; the renderer maps these on to its output.
    Affine2 worldToScreen() const;

private:
    float orthographicSize_ = 5.0f;
    Color backgroundColor_{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace platform
