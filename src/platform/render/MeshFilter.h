// Holds the mesh its object's MeshRenderer draws; replacing the mesh releases this filter's share of the old
// one. Depends on platform/core and platform/render/Mesh only.
#pragma once

#include <memory>
#include <utility>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace platform {

class MeshFilter : public Component {
public:
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace platform
