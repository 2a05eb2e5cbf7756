// Fills its object's polygon collider with a flat-coloured mesh, so what shows is what collides.
// Brings the polygon collider, mesh filter and mesh renderer it needs. Depends on platform only.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class Material;
class PolygonCollider2D;
}  // namespace platform

class ColliderToMesh : public platform::Component {
public:
    platform::Color color;
    std::shared_ptr<platform::Material> meshRendererMaterial;
    platform::PolygonCollider2D* polygonCollider2D = nullptr;

    // A new mesh from the collider's first path; the filter's previous mesh is released.
    void draw();

protected:
    // Adds the missing collider, filter and renderer, so a caller may set the outline right after adding.
    void awake() override;
    void start() override;
};
