/*
 * Renders small triangle meshes offscreen and reads back the colour at chosen world points. A mesh
 * is held by a filter, while a renderer on the same object draws it with an optional material. The
 * tests follow vertex colours, index checks, mesh replacement, tint and texture through to the
 * finished picture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RenderFixture.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

using platform::Color;
using platform::GameObject;
using platform::Material;
using platform::Mesh;
using platform::MeshFilter;
using platform::MeshRenderer;
using platform::Texture;
using platform::Vector2;
using platform::Vector3;
using render_test::kBackground;
using render_test::kBlue;
using render_test::kGreen;
using render_test::kRed;
using render_test::sameColor;

namespace {

class MeshRendererTest : public render_test::RenderScene {
protected:
    // Returns the filter; a test that needs the renderer gets it through the filter's object. A
    // caller that passes its own pointer keeps a share of the mesh and can still change it
    // afterwards.
    MeshFilter& meshObject(std::shared_ptr<Mesh> mesh) {
        GameObject& object = engine.createObject("Mesh");
        auto& filter = object.addComponent<MeshFilter>();
        filter.setMesh(std::move(mesh));
        object.addComponent<MeshRenderer>();
        return filter;
    }
    static std::shared_ptr<Mesh> triangle(Color color) {
        auto mesh = std::make_shared<Mesh>();
        const std::vector<Vector3> v{{-2.0f, -2.0f, 0.0f}, {2.0f, -2.0f, 0.0f}, {0.0f, 2.0f, 0.0f}};
        mesh->setVertices(v);
        mesh->setTriangles(std::vector<int>{0, 1, 2});
        mesh->setColors(std::vector<Color>(3, color));
        return mesh;
    }
};

TEST_F(MeshRendererTest, TriangleCoversItsCentroidWithItsVertexColour) {
    meshObject(triangle(kGreen));
    const Texture shot = frame();
    EXPECT_TRUE(sameColor(at(shot, {0.0f, -2.0f / 3.0f}), kGreen));
    // At y 1.5 the triangle's left edge is at x -0.25, so this point is well outside.
    EXPECT_TRUE(sameColor(at(shot, {-1.8f, 1.5f}), kBackground));
}

TEST_F(MeshRendererTest, VertexColoursBlendAcrossTheTriangle) {
    auto mesh = triangle(kRed);
    mesh->setColors(std::vector<Color>{kRed, kGreen, kBlue});
    meshObject(mesh);
    const Texture shot = frame();
    // The three probes near the corners give their nearest vertex a weight of 0.9. For example,
    // (0, 1.6) is 3.6 of 4 units up from the base.
    EXPECT_GT(at(shot, {-1.7f, -1.8f}).r, 0.8f);
    EXPECT_GT(at(shot, {1.7f, -1.8f}).g, 0.8f);
    EXPECT_GT(at(shot, {0.0f, 1.6f}).b, 0.8f);
    const Color centre = at(shot, {0.0f, -2.0f / 3.0f});
    for (float channel : {centre.r, centre.g, centre.b}) EXPECT_NEAR(channel, 1.0f / 3.0f, 0.05f);
}

TEST_F(MeshRendererTest, AttributesInAnyOrderAndBadIndicesSkipped) {
    auto mesh = std::make_shared<Mesh>();
    // Colours and indices arrive while the mesh has no vertices yet, so indices can't be judged
    // against the vertex count when they are set.
    mesh->setColors(std::vector<Color>(3, kBlue));
    // The second triple points past the vertices and is dropped; the first still draws.
    mesh->setTriangles(std::vector<int>{0, 1, 2, 0, 1, 7});
    mesh->setVertices(std::vector<Vector3>{{-2.0f, -2.0f, 0.0f}, {2.0f, -2.0f, 0.0f}, {0.0f, 2.0f, 0.0f}});
    MeshFilter& filter = meshObject(mesh);
    filter.transform().setPosition({0.0f, 1.0f, 0.0f});
    EXPECT_TRUE(sameColor(at(frame(), {0.0f, 1.0f - 2.0f / 3.0f}), kBlue));

    // Replacing the mesh releases the filter's hold on the old one.
    std::weak_ptr<Mesh> old = mesh;
    // The test's own share has to go first, or the old mesh could not expire whatever the filter
    // does.
    mesh.reset();
    filter.setMesh(std::make_shared<Mesh>());
    EXPECT_TRUE(old.expired());
    EXPECT_TRUE(sameColor(at(frame(), {0.0f, 0.3f}), kBackground));
}

TEST_F(MeshRendererTest, MaterialTintAndTexture) {
    MeshFilter& filter = meshObject(triangle({1.0f, 1.0f, 1.0f, 1.0f}));
    auto& renderer = *filter.gameObject().getComponent<MeshRenderer>();
    // White vertex colours leave the material's red unchanged.
    renderer.setMaterial(std::make_shared<Material>("Fill", kRed));
    EXPECT_TRUE(sameColor(at(frame(), {0.0f, -0.5f}), kRed));

    // With texture coordinates the material's picture is sampled (v = 0 is its bottom row).
    auto picture = std::make_shared<Texture>(16, 16, kGreen);
    for (int y = 8; y < 16; ++y)
        for (int x = 0; x < 16; ++x) picture->setPixel(x, y, kBlue);
    renderer.setMaterial(std::make_shared<Material>("Picture", Color{}, picture));
    // The filter's mesh has already been drawn, so the next frame must pick up the added
    // coordinates. Here v = (y + 2) / 4: y -1.5 gives 0.125, in the green rows, and y 1 gives
    // 0.75, in the blue ones.
    filter.mesh()->setUv(std::vector<Vector2>{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 1.0f}});
    const Texture shot = frame();
    EXPECT_TRUE(sameColor(at(shot, {0.0f, -1.5f}), kGreen));
    EXPECT_TRUE(sameColor(at(shot, {0.0f, 1.0f}), kBlue));
}

}  // namespace
