/*
 * Answers pointer questions straight from the engine on every call, keeping no state between
 * frames. The conversion is static, so InputHelper shares it without an instance.
 */
#include "gameplay/StrokeInput.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

namespace {

constexpr int kPrimaryButton = 0;
constexpr int kFirstFinger = 0;

}  // namespace

platform::Vector3 StrokeInput::toWorld(platform::Engine& engine, platform::Vector2 screen, Plane plane) {
    platform::Camera* camera = platform::Camera::main(engine);
    if (!camera) return {screen.x, screen.y, 0.0f};
    // Depth is measured from the camera: one at z = -10 needs depth 10 to reach z = 0, provided it
    // looks straight along the z axis.
    const float depth = plane == Plane::Ground ? -camera->transform().position().z : 0.0f;
    return camera->screenToWorldPoint({screen.x, screen.y, depth});
}

platform::Vector2 StrokeInput::screenPosition() const { return engine_.input().mousePosition(); }

bool StrokeInput::buttonDown() const { return engine_.input().getMouseButtonDown(kPrimaryButton); }
bool StrokeInput::buttonHeld() const { return engine_.input().getMouseButton(kPrimaryButton); }
bool StrokeInput::buttonUp() const { return engine_.input().getMouseButtonUp(kPrimaryButton); }

bool StrokeInput::mouseOverInterface() const {
    return engine_.eventSystem().isPointerOverGameObject(platform::EventSystem::kMousePointer);
}

bool StrokeInput::firstFingerOverInterface() const {
    // Asks about pointer id 0 whether or not a finger is down, unlike InputHelper, which passes
    // the current touch's own id.
    return engine_.eventSystem().isPointerOverGameObject(kFirstFinger);
}
