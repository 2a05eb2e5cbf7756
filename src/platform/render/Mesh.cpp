/*
 * Empties all four attribute arrays together, so no triangle index outlives the vertices it refers
 * to.
 */
#include "platform/render/Mesh.h"

namespace platform {

void Mesh::clear() {
    vertices_.clear();
    triangles_.clear();
    uv_.clear();
    colors_.clear();
}

}  // namespace platform
