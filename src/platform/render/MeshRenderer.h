// Draws the mesh of its object's MeshFilter with per-vertex colours, tinted by its material.
// Depends on platform/core and the render module's Mesh, MeshFilter, Material and Renderer.
#pragma once

#include <memory>
#include <utility>

#include "platform/render/Drawable.h"
#include "platform/render/Material.h"

namespace platform {

class MeshRenderer : public Drawable {
public:
    const std::shared_ptr<Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

protected:
    void draw(Renderer& renderer) override;

private:
    std::shared_ptr<Material> material_;
};

}  // namespace platform
