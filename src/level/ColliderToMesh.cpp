/*
 * Builds a mesh from the outline of a polygon collider. awake secures the components, and start
 * draws, which leaves time in between to set the outline; after a later change draw has to be
 * called again.
 */
#include "level/ColliderToMesh.h"

#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/geometry/Triangulation.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace {

template <class T>
T& require(platform::GameObject& object) {
    if (T* existing = object.getComponent<T>()) return *existing;
    return object.addComponent<T>();
}

}  // namespace

void ColliderToMesh::awake() {
    polygonCollider2D = &require<platform::PolygonCollider2D>(gameObject());
    require<platform::MeshFilter>(gameObject());
    require<platform::MeshRenderer>(gameObject());
}

void ColliderToMesh::start() {
    polygonCollider2D = gameObject().getComponent<platform::PolygonCollider2D>();
    draw();
}

void ColliderToMesh::draw() {
    auto* collider = gameObject().getComponent<platform::PolygonCollider2D>();
    auto* filter = gameObject().getComponent<platform::MeshFilter>();
    if (!collider || !filter) return;
    polygonCollider2D = collider;
    // Static, so the reference below has an empty list to bind to when the collider has no path.
    static const std::vector<platform::Vector2> kNoPoints;
    const std::vector<platform::Vector2>& points =
        collider->pathCount() > 0 ? collider->getPath(0) : kNoPoints;
    std::vector<platform::Vector3> vertices;
    std::vector<platform::Vector2> uv;
    vertices.reserve(points.size());
    uv.reserve(points.size());
    for (platform::Vector2 p : points) {
        vertices.push_back({p.x, p.y, 0.0f});
        // Local coordinates double as texture coordinates, so a texture keeps its scale whatever
        // the size of the outline.
        uv.push_back(p);
    }
    const std::vector<platform::Color> colors(points.size(), color);
    // The indices refer to the points, and they fit the mesh because each point became one vertex
    // in the same order.
    const std::vector<int> triangles = platform::triangulate(points);
    auto mesh = std::make_shared<platform::Mesh>();
    mesh->setVertices(vertices);
    mesh->setTriangles(triangles);
    mesh->setUv(uv);
    mesh->setColors(colors);
    filter->setMesh(std::move(mesh));
    if (auto* renderer = gameObject().getComponent<platform::MeshRenderer>())
        renderer->setMaterial(meshRendererMaterial);
}
