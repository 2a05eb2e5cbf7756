// Triangle geometry in an object's local space: vertices, index triples, texture coordinates, colours.
// Plain data over platform/core/Math.h; attributes may be set in any order and are checked when drawn.
#pragma once

#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Mesh {
public:
    const std::vector<Vector3>& vertices() const { return vertices_; }
    void setVertices(std::span<const Vector3> vertices) {
        vertices_.assign(vertices.begin(), vertices.end());
    }
    // Three indices per triangle; triples with an index outside the vertices are not drawn.
    const std::vector<int>& triangles() const { return triangles_; }
    void setTriangles(std::span<const int> triangles) {
        triangles_.assign(triangles.begin(), triangles.end());
    }
    // One per vertex; used only when every vertex has one and the material has a texture.
    const std::vector<Vector2>& uv() const { return uv_; }
    void setUv(std::span<const Vector2> uv) { uv_.assign(uv.begin(), uv.end()); }
    // One per vertex; vertices without one are white.
    const std::vector<Color>& colors() const { return colors_; }
    void setColors(std::span<const Color> colors) { colors_.assign(colors.begin(), colors.end()); }

    void clear();

private:
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
};

}  // namespace platform
