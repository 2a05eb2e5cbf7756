#include "gameplay/DrawingManager.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

void DrawingManager::update() {
    const platform::Input& input = engine().input();
    if (!input.getMouseButtonDown(0)) return;
    newVerticies.clear();
    platform::Camera* camera = platform::Camera::main(engine());
    if (!camera) return;
    const platform::Vector2 screen = input.mousePosition();
    const platform::Vector2 finger = camera->screenToWorldPoint({screen.x, screen.y, 0.0f}).xy();
    if (!engine().physics().overlapPoint(finger, layerMask)) newVerticies.push_back({0.0f, 0.0f});
}
