/*
 * Checks triangulate() by measuring what it returns instead of comparing it with stored index
 * lists. Helpers compute signed areas and point-in-ring answers, and shape builders make rings of
 * both windings with collinear, repeated and reflex points. Each simple ring goes through one
 * parameterized test that demands n-2 clockwise triangles whose areas add up to the ring's own
 * area. Crossing or infinite outlines are held to weaker rules, chiefly whole triples and indices
 * in range. The last test cuts holes out of a rectangle and checks that they stay uncovered.
 */
#include "platform/geometry/Triangulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "StrokeShapes.h"

namespace {

using platform::triangulate;
using platform::Vector2;

// Shoelace sum over the edges from j, the previous vertex, to i; a counter-clockwise ring comes
// out positive. The unit square {0,0}, {1,0}, {1,1}, {0,1} gets its only non-zero term from the
// top edge, (1 - 0) * (1 + 1) = 2, which halves to 1.
double signedArea(const std::vector<Vector2>& ring) {
    double sum = 0.0;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        sum += (double(ring[j].x) - ring[i].x) * (double(ring[j].y) + ring[i].y);
    }
    return sum * 0.5;
}

// Half the cross product of ab and ac, positive when a, b, c run counter-clockwise. Widening one
// operand of each subtraction makes the whole expression double, which the tight tolerances below
// rely on.
double triangleArea(Vector2 a, Vector2 b, Vector2 c) {
    return 0.5 * ((double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x));
}

bool insideRing(const std::vector<Vector2>& ring, Vector2 p) {
    bool inside = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        // Even-odd rule: a ray from p towards +x flips the flag at each edge it crosses. This
        // condition holds only when the two y values differ, so the division after it never has a
        // zero divisor.
        if ((ring[i].y > p.y) != (ring[j].y > p.y) &&
            p.x < (ring[j].x - ring[i].x) * (p.y - ring[i].y) / (ring[j].y - ring[i].y) + ring[i].x) {
            inside = !inside;
        }
    }
    return inside;
}

std::vector<Vector2> reversed(std::vector<Vector2> ring) {
    std::reverse(ring.begin(), ring.end());
    return ring;
}

std::vector<Vector2> circle(int count, float radius) {
    std::vector<Vector2> ring;
    for (int i = 0; i < count; ++i) {
        const float a = 2.0f * platform::kPi * float(i) / float(count);
        ring.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return ring;
}

std::vector<Vector2> star(int tips) {
    std::vector<Vector2> ring;
    for (int i = 0; i < 2 * tips; ++i) {
        const float a = platform::kPi * float(i) / float(tips);
        // Tips at radius 1 alternate with notches at 0.3, so star(7) has 14 points and 7 reflex
        // corners.
        const float r = i % 2 == 0 ? 1.0f : 0.3f;
        ring.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return ring;
}

// Teeth hang from a thin spine between y = 0 and y = -0.2, each 0.5 wide with a 0.5 gap. The
// points are laid down counter-clockwise and reversed at the end, so the result is clockwise;
// comb(6) has 1 + 4 * 6 + 1 = 26 points.
std::vector<Vector2> comb(int teeth) {
    std::vector<Vector2> ring{{0.0f, 0.0f}};
    for (int t = 0; t < teeth; ++t) {
        const float x = float(t);
        ring.push_back({x + 0.0f, -0.2f});
        ring.push_back({x + 0.0f, -2.0f});
        ring.push_back({x + 0.5f, -2.0f});
        ring.push_back({x + 0.5f, -0.2f});
    }
    ring.push_back({float(teeth), 0.0f});
    return reversed(ring);
}

struct PolygonCase {
    std::string name;
    std::vector<Vector2> ring;
};

std::vector<PolygonCase> simplePolygons() {
    const std::vector<Vector2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const std::vector<Vector2> lShape{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    const std::vector<Vector2> collinearSquare{{0, 0}, {0.5f, 0}, {1, 0}, {1, 0.5f},
                                               {1, 1}, {0.5f, 1}, {0, 1}, {0, 0.5f}};
    // Doubled points still count towards n: these 7 points must give 5 triangles, some of them
    // with zero area.
    const std::vector<Vector2> repeated{{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0.5f, 1.5f}, {0, 1}, {0, 1}};
    const std::vector<Vector2> flatSpan{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {2, 1}};
    return {
        {"Triangle", {{0, 0}, {1, 0}, {0, 1}}},
        {"SquareCcw", square},
        {"SquareCw", reversed(square)},
        {"LShapeCcw", lShape},
        {"LShapeCw", reversed(lShape)},
        {"Star", star(7)},
        {"Comb", comb(6)},
        {"CollinearSquare", collinearSquare},
        {"CollinearSquareCw", reversed(collinearSquare)},
        {"RepeatedPoints", repeated},
        {"FlatSpan", flatSpan},
        {"Circle2000", circle(2000, 3.0f)},
        // One reflex corner makes a grid of one tiny cell, and the ears reach far beyond it.
        {"DartWithOneReflexCorner", {{0, 0}, {4, -2}, {1, 0}, {4, 2}}},
        {"UStrokeOutline", geometry_test::finalOutline(geometry_test::uStroke(), 0.25f, 0.25f)},
        {"WavyStrokeOutline", geometry_test::finalOutline(geometry_test::sampleCurve(
                                                              [](float t) {
                                                                  return Vector2{t, std::sin(t)};
                                                              },
                                                              0.0f, 20.0f, 4000),
                                                          0.2f, 0.3f)},
    };
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PolygonCase; it keeps whole point lists out of failure messages.
void PrintTo(const PolygonCase& c, std::ostream* os) { *os << c.name; }

class SimplePolygonTriangulation : public testing::TestWithParam<PolygonCase> {};

TEST_P(SimplePolygonTriangulation, GivesNMinusTwoClockwiseTrianglesFillingThePolygon) {
    const std::vector<Vector2>& ring = GetParam().ring;
    const std::vector<int> triangles = triangulate(ring);
    ASSERT_EQ(triangles.size(), 3 * (ring.size() - 2));
    const double area = std::abs(signedArea(ring));
    double total = 0.0;
    for (std::size_t t = 0; t < triangles.size(); t += 3) {
        // Stops the test before the next line indexes the ring with a bad value.
        for (int k = 0; k < 3; ++k) ASSERT_TRUE(triangles[t + k] >= 0 && triangles[t + k] < int(ring.size()));
        const Vector2 a = ring[triangles[t]], b = ring[triangles[t + 1]], c = ring[triangles[t + 2]];
        const double signedTriangle = triangleArea(a, b, c);
        // Clockwise triangles have negative area here. The small allowance, scaled to the ring,
        // lets through flat triangles that rounding turns slightly positive.
        EXPECT_LE(signedTriangle, 1e-9 * area) << "triangle " << t / 3 << " is counter-clockwise";
        total -= signedTriangle;
        // The centroid of a sliver can land on the outline, where the inside test may go either
        // way, so slivers skip it. For the L shape, with area 3, that means triangles of up to
        // 3e-6.
        if (-signedTriangle > 1e-6 * area) {
            EXPECT_TRUE(insideRing(ring, (a + b + c) / 3.0f)) << "triangle " << t / 3 << " lies outside";
        }
    }
    EXPECT_NEAR(total, area, 1e-5 * area);
}

INSTANTIATE_TEST_SUITE_P(Table, SimplePolygonTriangulation, testing::ValuesIn(simplePolygons()),
                         [](const auto& info) { return info.param.name; });

TEST(Triangulation, FewerThanThreePointsGiveNothing) {
    EXPECT_TRUE(triangulate(std::vector<Vector2>{}).empty());
    EXPECT_TRUE(triangulate(std::vector<Vector2>{{0, 0}}).empty());
    EXPECT_TRUE(triangulate(std::vector<Vector2>{{0, 0}, {1, 1}}).empty());
}

// A crossing outline has no exact triangle count, so n-2 serves only as an upper limit: the
// four-point bow-tie may give at most 6 indices.
TEST(Triangulation, SelfCrossingOutlinesGivePartialResultsWithValidIndices) {
    std::vector<std::vector<Vector2>> crossing{
        {{0, 0}, {1, 1}, {1, 0}, {0, 1}},  // bow-tie
        geometry_test::liveOutline(geometry_test::zigZagStroke(), 0.25f, 0.25f),
        geometry_test::finalOutline(geometry_test::figureEightStroke(), 0.25f, 0.25f),
    };
    unsigned state = 7u;
    std::vector<Vector2> scatter;
    for (int i = 0; i < 60; ++i) {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^24 fit a float exactly and lie in [0, 1). The fixed seed
        // makes the scatter the same on each run.
        const float x = float(state >> 8) / float(1u << 24);
        state = state * 1664525u + 1013904223u;
        scatter.push_back({x, float(state >> 8) / float(1u << 24)});
    }
    crossing.push_back(scatter);
    for (const auto& ring : crossing) {
        const std::vector<int> triangles = triangulate(ring);
        EXPECT_LE(triangles.size(), 3 * (ring.size() - 2));
        EXPECT_EQ(triangles.size() % 3, 0u);
        for (int index : triangles) EXPECT_TRUE(index >= 0 && index < int(ring.size()));
    }
}

// Outside input can carry an infinite coordinate; the ear search's grid must stay in range (the sanitizer
// build traps an out-of-range float to int conversion).
TEST(Triangulation, InfiniteVerticesGiveValidIndices) {
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<std::vector<Vector2>> rings{
        {{0, 0}, {4, 0}, {4, 4}, {2, 1}, {inf, 2}, {0, 4}},
        {{0, 0}, {4, 0}, {2, 1}, {4, 4}, {0, 4}, {-inf, 2}},
        {{0, 0}, {2, -inf}, {4, 0}, {2, 1}, {4, 4}, {2, inf}, {0, 4}, {1, 2}},
    };
    for (const auto& ring : rings) {
        const std::vector<int> triangles = triangulate(ring);
        // Areas are not compared, since an infinite corner would turn them into infinity or NaN.
        EXPECT_EQ(triangles.size() % 3, 0u);
        for (int index : triangles) EXPECT_TRUE(index >= 0 && index < int(ring.size()));
    }
}

TEST(Triangulation, HolesAreBridgedAndLeftEmpty) {
    // Outer square, two square holes (given in either winding).
    std::vector<Vector2> points{{0, 0}, {6, 0}, {6, 4}, {0, 4}};
    // Index of each hole's first point: the outer ring is 0 to 3, the holes 4 to 7 and 8 to 11.
    const std::vector<int> holeStarts{4, 8};
    for (Vector2 p : std::vector<Vector2>{{1, 1}, {1, 3}, {2, 3}, {2, 1}}) points.push_back(p);
    for (Vector2 p : std::vector<Vector2>{{4, 1}, {5, 1}, {5, 3}, {4, 3}}) points.push_back(p);
    const std::vector<int> triangles = triangulate(points, holeStarts);
    // Joining a hole to the outline repeats two vertices, so 12 points and 2 holes act like a ring
    // of 16: 14 triangles, 42 indices.
    ASSERT_EQ(triangles.size(), 3u * (points.size() + 2 * holeStarts.size() - 2));
    double total = 0.0;
    for (std::size_t t = 0; t < triangles.size(); t += 3) {
        const Vector2 a = points[triangles[t]], b = points[triangles[t + 1]], c = points[triangles[t + 2]];
        const double signedTriangle = triangleArea(a, b, c);
        EXPECT_LE(signedTriangle, 1e-9);
        total -= signedTriangle;
        const Vector2 centre = (a + b + c) / 3.0f;
        const bool inHole = (centre.x > 1 && centre.x < 2 && centre.y > 1 && centre.y < 3) ||
                            (centre.x > 4 && centre.x < 5 && centre.y > 1 && centre.y < 3);
        EXPECT_FALSE(inHole && -signedTriangle > 1e-9);
    }
    EXPECT_NEAR(total, 24.0 - 2.0 - 2.0, 1e-4);
}

}  // namespace
