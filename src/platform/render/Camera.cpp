/*
 * Picks the camera a frame is drawn with and converts between world units and screen pixels for an
 * orthographic view centred on the camera's object and turned with it. Both directions use the
 * same scale, screen height over twice the orthographic size, so worldToScreen and
 * screenToWorldPoint must change together to stay inverses. setOrthographicSize keeps that size
 * positive and finite.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogChannel.h"

namespace platform {
Camera* Camera::main(Engine& engine) {
    Camera* first = nullptr;
    for (const auto& object : engine.objects()) {
        if (object->destroyed() || !object->activeInHierarchy()) continue;
        Camera* camera = object->getComponent<Camera>();
        if (!camera || !camera->enabled()) continue;
        if (object->compareTag("MainCamera")) return camera;
        if (!first) first = camera;
    }
    return first;
}

// The test is a negated "greater than" so that NaN is refused too.
void Camera::setOrthographicSize(float size) {
    // A level's bounds set the size: a degenerate one would divide by zero in every conversion.
    if (!(size > 0.0f) || !std::isfinite(size)) {
        log::error("RENDER", "orthographic size " + std::to_string(size) + " is not positive, kept " +
                                 std::to_string(orthographicSize_));
        return;
    }
    orthographicSize_ = size;
}

float Camera::aspect() const {
    const Engine& e = engine();
    return e.screenHeight() > 0 ? static_cast<float>(e.screenWidth()) / static_cast<float>(e.screenHeight())
                                : 1.0f;
}

// With size 5 on an 800 by 600 screen a unit is 60 pixels; for an unturned eye at (2, 0) the
// origin becomes (280, 300), so world (2, 0) lands on the centre (400, 300).
Affine2 Camera::worldToScreen() const {
    const Engine& e = engine();
    const float pixelsPerUnit = static_cast<float>(e.screenHeight()) / (2.0f * orthographicSize_);
    const Vector2 centre{e.screenWidth() * 0.5f, e.screenHeight() * 0.5f};
    const float angle = -transform().rotation();
    const Vector2 eye = transform().position().xy();
    const Vector2 axisX = rotate({pixelsPerUnit, 0.0f}, angle);
    const Vector2 axisY = rotate({0.0f, pixelsPerUnit}, angle);
    return {centre - axisX * eye.x - axisY * eye.y, axisX, axisY};
}

Vector3 Camera::screenToWorldPoint(Vector3 screen) const {
    const Engine& e = engine();
    const float pixelsPerUnit = static_cast<float>(e.screenHeight()) / (2.0f * orthographicSize_);
    const Vector2 offset{(screen.x - e.screenWidth() * 0.5f) / pixelsPerUnit,
                         (screen.y - e.screenHeight() * 0.5f) / pixelsPerUnit};
    const Vector3 eye = transform().position();
    // worldToScreen turns by the negative angle, so the offset is turned back before the eye is
    // added.
    const Vector2 world = rotate(offset, transform().rotation()) + eye.xy();
    return {world.x, world.y, eye.z + screen.z};
}

Vector3 Camera::worldToScreenPoint(Vector3 world) const {
    const Vector2 screen = worldToScreen().apply(world.xy());
    return {screen.x, screen.y, world.z - transform().position().z};
}

}  // namespace platform
