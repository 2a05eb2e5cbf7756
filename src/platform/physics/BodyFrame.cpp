/*
 * Finds where a collider's local points land in its body's frame by walking up from the object to
 * the body's object and then composing the local transforms back down.
 */
#include "platform/physics/BodyFrame.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"

namespace platform {
float BodyFrame::maxScale() const { return std::max(axisX.length(), axisY.length()); }

BodyFrame bodyFrameOf(const GameObject& object, const GameObject& bodyObject) {
    // In its own frame the body has no offset or turn, so only its scale remains.
    if (&object == &bodyObject) {
        const Vector3 s = object.transform().lossyScale();
        return {{s.x, 0.0f}, {0.0f, s.y}, {}};
    }
    // Mirrors Transform: world = R(rotation) * (lossyScale ⊙ p) + position, composed down the chain.
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &object; o != &bodyObject; o = o->parent()) {
        assert(o && "collider is not below its body's object");
        chain.push_back(o);
    }
    const Vector3 bodyScale = bodyObject.transform().lossyScale();
    Vector2 scale{bodyScale.x, bodyScale.y};
    Vector2 position{};
    float rotation = 0.0f;
    // Goes from the link nearest the body outwards. Each position is placed with its ancestors'
    // scale and rotation, so it comes before the link's own are folded in: under a body scale of
    // 2, a child at x = 3 lands at 6.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Transform& t = (*it)->transform();
        const Vector3 local = t.localPosition();
        position = rotate({local.x * scale.x, local.y * scale.y}, rotation) + position;
        rotation += t.localRotation();
        const Vector3 s = t.localScale();
        scale = {scale.x * s.x, scale.y * s.y};
    }
    BodyFrame frame;
    frame.axisX = rotate({scale.x, 0.0f}, rotation);
    frame.axisY = rotate({0.0f, scale.y}, rotation);
    frame.origin = position;
    return frame;
}

}  // namespace platform
