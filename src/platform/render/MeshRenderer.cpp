/*
 * Converts the mesh of the object's MeshFilter into pixel-space triangles and flushes them as one
 * batch. Vertices are transformed and tinted anew on every draw, so edits to the mesh, material or
 * transform show up the next time it is drawn.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/Affine2.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"

namespace platform {

void MeshRenderer::draw(Renderer& renderer) {
    const MeshFilter* filter = gameObject().getComponent<MeshFilter>();
    if (!filter || !filter->mesh()) return;
    const Mesh& mesh = *filter->mesh();
    const std::vector<Vector3>& positions = mesh.vertices();
    const auto count = static_cast<int>(positions.size());
    const Color tint = material_ ? material_->color() : Color{};
    const Texture* texture = material_ ? material_->texture().get() : nullptr;
    // A coordinate count that differs from the vertex count turns texturing off for the whole
    // mesh, which also keeps uv()[i] in range below.
    const bool textured = texture && mesh.uv().size() == positions.size();

    // Joins local-to-world and world-to-pixel into one map, so each vertex is transformed once.
    const Affine2 toPixel = renderer.worldToPixel().after(Affine2::of(transform()));
    std::vector<SDL_Vertex>& vertices = renderer.batchVertices();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Vector2 p = toPixel.apply(positions[i].xy());
        const Color c = i < mesh.colors().size() ? mesh.colors()[i] : Color{};
        const Vector2 uv = textured ? mesh.uv()[i] : Vector2{};
        // v is flipped because the SDL copy stores its rows top-down: v 0.25 becomes 0.75.
        vertices.push_back({{p.x, p.y}, Renderer::toSdl(multiply(c, tint)), {uv.x, 1.0f - uv.y}});
    }
    std::vector<int>& indices = renderer.batchIndices();
    const std::vector<int>& triangles = mesh.triangles();
    // One or two leftover indices at the end are ignored: 7 indices give two triangles.
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        // SDL_RenderGeometry refuses the whole call over one bad index, so bad triples are dropped
        // singly. Indices are added without an offset, which relies on the batch being empty on
        // entry; flush leaves it so.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        indices.insert(indices.end(), {a, b, c});
    }
    renderer.flush(textured ? texture : nullptr);
}

}  // namespace platform
