// One Box2D shape of a collider, already in its body's frame, checked so Box2D's live asserts never fire.
// Physics internals: depends on Box2D only; colliders make pieces and turn them into fixtures.
#pragma once

#include <box2d/b2_math.h>
#include <box2d/b2_settings.h>
#include <box2d/b2_shape.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace platform {

struct ShapePiece {
    enum class Kind : std::uint8_t { Circle, Polygon, Edge };

    Kind kind = Kind::Polygon;
    int count = 0;  // polygon: hull vertices; edge: 2; circle: 1 (the centre)
    std::array<b2Vec2, b2_maxPolygonVertices> vertices{};
    float radius = 0.0f;

    bool operator==(const ShapePiece& other) const;
    std::size_t hash() const;

    // Density-1 mass of the piece: its area, centroid and inertia about the body origin.
    b2MassData massData() const;
    // `def` supplies everything but the shape; the caller owns nothing, the body owns the fixture.
    b2Fixture* createFixture(b2Body& body, const b2FixtureDef& def) const;
};

// Empty when Box2D would reject the input: after welding points closer than half a linear slop the
// convex hull must have 3..8 vertices and a positive area, exactly as b2PolygonShape::Set computes it.
std::optional<ShapePiece> makePolygonPiece(std::span<const b2Vec2> points);
std::optional<ShapePiece> makeCirclePiece(b2Vec2 centre, float radius);
// Empty for an edge shorter than a linear slop (its normal would be undefined).
std::optional<ShapePiece> makeEdgePiece(b2Vec2 a, b2Vec2 b);

}  // namespace platform
