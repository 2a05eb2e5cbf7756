// The fill of a polygon collider: the components it brings, the mesh it builds from the first path,
// recolouring, and the release of each replaced mesh.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "level/ColliderToMesh.h"
#include "level/Obstacle.h"
#include "platform/core/Engine.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "support/Harness.h"

namespace {

using platform::Vector2;

// Checks the mesh that ColliderToMesh builds from the polygon collider on the same object. Every
// test starts with a new object to which the fill has just been added; the drawing tests then put
// points into the collider, trigger a draw and read the result through the mesh filter. The
// trigger is a direct call to draw(), except in the activation test, where stepping the engine has
// to cause it. A draw replaces the filter's mesh, so mesh() must be asked again after each one.
class Fill : public testing::Test {
protected:
    Fill() : object(harness.engine().createObject("Polygon")), fill(object.addComponent<ColliderToMesh>()) {}

    platform::PolygonCollider2D& collider() { return *object.getComponent<platform::PolygonCollider2D>(); }
    // Needs a mesh in the filter, so a draw must have happened first; the pointer is dereferenced
    // unchecked.
    const platform::Mesh& mesh() { return *object.getComponent<platform::MeshFilter>()->mesh(); }

    // Members are initialised in this order: the object comes from the harness's engine and the
    // fill is added to the object, so neither may move above what it uses.
    testing_support::Harness harness;
    platform::GameObject& object;
    ColliderToMesh& fill;
};

TEST_F(Fill, AddingItBringsColliderFilterAndRendererOnce) {
    EXPECT_EQ(object.getComponents<platform::PolygonCollider2D>().size(), 1u);
    EXPECT_EQ(object.getComponents<platform::MeshFilter>().size(), 1u);
    EXPECT_EQ(object.getComponents<platform::MeshRenderer>().size(), 1u);
    EXPECT_EQ(fill.polygonCollider2D, &collider());

    platform::GameObject& other = harness.engine().createObject("Prepared");
    auto& own = other.addComponent<platform::PolygonCollider2D>();
    other.addComponent<ColliderToMesh>();
    EXPECT_EQ(other.getComponents<platform::PolygonCollider2D>().size(), 1u);
    EXPECT_EQ(other.getComponent<platform::PolygonCollider2D>(), &own) << "an existing collider is kept";
}

TEST_F(Fill, DefaultTriangleGivesOneTriangleWithUvEqualToThePoints) {
    collider().setPath(0, Obstacle::kDefaultTriangle);
    fill.meshRendererMaterial = std::make_shared<platform::Material>("Fill");
    fill.draw();
    ASSERT_EQ(mesh().vertices().size(), 3u);
    ASSERT_EQ(mesh().triangles().size(), 3u);
    ASSERT_EQ(mesh().uv().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const Vector2 p = Obstacle::kDefaultTriangle[i];
        EXPECT_EQ(mesh().vertices()[i], (platform::Vector3{p.x, p.y, 0.0f}));
        EXPECT_EQ(mesh().uv()[i], p);
    }
    EXPECT_EQ(object.getComponent<platform::MeshRenderer>()->material(), fill.meshRendererMaterial);
}

TEST_F(Fill, FewerThanThreePointsGiveNoTriangle) {
    const std::vector<Vector2> points{{0, 0}, {1, 0}};
    for (std::size_t n : {0u, 1u, 2u}) {
        collider().setPath(0, std::vector<Vector2>(points.begin(), points.begin() + static_cast<long>(n)));
        fill.draw();
        EXPECT_EQ(mesh().vertices().size(), n);
        EXPECT_TRUE(mesh().triangles().empty()) << n << " points";
    }
}

TEST_F(Fill, OnlyTheFirstPathIsFilled) {
    collider().setPathCount(2);
    collider().setPath(0, std::vector<Vector2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    collider().setPath(1, std::vector<Vector2>{{3, 0}, {4, 0}, {4, 1}});
    fill.draw();
    EXPECT_EQ(mesh().vertices().size(), 4u);
    // Four points give 4 - 2 = 2 triangles, hence 6 indices; filling the second path too would
    // bring 7 vertices and 9 indices.
    EXPECT_EQ(mesh().triangles().size(), 6u);
}

TEST_F(Fill, RedrawRecoloursEveryVertexAndReleasesTheReplacedMesh) {
    collider().setPath(0, std::vector<Vector2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    fill.color = {1.0f, 0.0f, 0.0f, 1.0f};
    fill.draw();
    // A weak pointer, because a shared one would itself keep the replaced mesh alive and expired()
    // could not turn true.
    const std::weak_ptr<platform::Mesh> first = object.getComponent<platform::MeshFilter>()->mesh();
    fill.color = {0.0f, 0.5f, 1.0f, 1.0f};
    fill.draw();
    EXPECT_TRUE(first.expired()) << "a mesh per redraw must not pile up";
    ASSERT_EQ(mesh().colors().size(), 4u);
    for (const platform::Color& c : mesh().colors()) EXPECT_EQ(c, fill.color);
}

TEST_F(Fill, FirstActivationDrawsTheCollidersOutline) {
    collider().setPath(0, Obstacle::kDefaultTriangle);
    // No draw() call here: the mesh has to come from the step alone, which is why the pointer is
    // checked before mesh() dereferences it.
    harness.step();
    ASSERT_NE(object.getComponent<platform::MeshFilter>()->mesh(), nullptr);
    EXPECT_EQ(mesh().triangles().size(), 3u);
}

}  // namespace
