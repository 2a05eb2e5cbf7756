/*
 * Checks platform::fillBands and platform::bandHeight against a slow, independent point test. Each
 * table case passes its rings to fillBands, then judges a grid of points twice: by the winding
 * number summed over the rings, and by whether a returned quad holds the point. The two answers
 * must agree, except closer to an edge than one band height, where they are not compared. Two
 * plain tests cover rings that enclose nothing and the way the band height follows from the rings'
 * height and their number of crossings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "StrokeShapes.h"
#include "platform/geometry/BandFill.h"

namespace {

using platform::Vector2;
using Ring = std::vector<Vector2>;

// Twice the signed area of triangle abc, positive when c lies left of the line from a to b.
// Widening to double before subtracting keeps nearly flat triangles from losing their sign to
// float rounding.
double cross(Vector2 a, Vector2 b, Vector2 c) {
    return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
}

// Counts edges crossing p's height to the right of p: +1 going up, -1 going down. An edge owns its
// lower end but not its upper one, so a vertex exactly at p's height is not counted twice.
int winding(const std::vector<Ring>& rings, Vector2 p) {
    int w = 0;
    for (const Ring& ring : rings) {
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const Vector2 a = ring[j], b = ring[i];
            if (a.y <= p.y) {
                if (b.y > p.y && cross(a, b, p) > 0) ++w;
            } else if (b.y <= p.y && cross(a, b, p) < 0) {
                --w;
            }
        }
    }
    return w;
}

double distanceToEdges(const std::vector<Ring>& rings, Vector2 p) {
    double best = 1e30;
    for (const Ring& ring : rings) {
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const Vector2 a = ring[j], ab = ring[i] - ring[j];
            const float length = Vector2::dot(ab, ab);
            // A zero-length edge has no direction to project on, so t stays 0 and the distance is
            // taken to its start.
            const float t = length > 0 ? std::clamp(Vector2::dot(p - a, ab) / length, 0.0f, 1.0f) : 0.0f;
            best = std::min(best, double(Vector2::distance(p, a + ab * t)));
        }
    }
    return best;
}

bool insideQuad(const Ring& quad, Vector2 p) {
    for (std::size_t i = 0; i < quad.size(); ++i) {
        const Vector2 a = quad[i], b = quad[(i + 1) % quad.size()];
        // A triangle may come as a quad with a repeated corner; the empty edge between equal
        // corners has no side to test.
        if (!(a == b) && cross(a, b, p) < 0.0) return false;
    }
    return true;
}

Ring square(float lo, float hi, bool clockwise = false) {
    Ring ring{{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}};
    if (clockwise) std::reverse(ring.begin(), ring.end());
    return ring;
}

struct BandCase {
    std::string name;
    std::vector<Ring> rings;
    // An upper limit, so a split into fewer quads still passes.
    std::size_t mostQuads;
};

// GoogleTest finds this by argument type; without it a failing case would be shown as raw bytes.
void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }

class BandFill : public testing::TestWithParam<BandCase> {};

TEST_P(BandFill, FillsWhereTheSummedWindingIsNonZero) {
    const BandCase& c = GetParam();
    const std::vector<Ring> quads = platform::fillBands(c.rings);
    EXPECT_LE(quads.size(), c.mostQuads);
    for (const Ring& quad : quads) {
        ASSERT_EQ(quad.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_GE(cross(quad[i], quad[(i + 1) % 4], quad[(i + 2) % 4]), 0.0);
    }
    const double band = platform::bandHeight(c.rings);
    int checked = 0;
    for (int gy = 0; gy < 60; ++gy) {
        for (int gx = 0; gx < 60; ++gx) {
            // Cell centres: gx = 0 gives -1.2 + 2.4 * 0.5 / 60 = -1.18, so the grid reaches past
            // the unit-sized shapes on every side.
            const Vector2 p{-1.2f + 2.4f * (gx + 0.5f) / 60.0f, -1.2f + 2.4f * (gy + 0.5f) / 60.0f};
            if (distanceToEdges(c.rings, p) <= band) continue;
            ++checked;
            const bool filled = winding(c.rings, p) != 0;
            const bool covered = std::any_of(quads.begin(), quads.end(),
                                             [&](const Ring& quad) { return insideQuad(quad, p); });
            EXPECT_EQ(covered, filled) << "at (" << p.x << ", " << p.y << ")";
        }
    }
    EXPECT_GT(checked, 100);
}

// A square is one run between its two sides; rings running the other way cancel, the same way add up.
INSTANTIATE_TEST_SUITE_P(
    Table, BandFill,
    testing::Values(BandCase{"Square", {square(-1, 1)}, 1},
                    BandCase{"SquareWithReversedInnerSquare", {square(-1, 1), square(-0.5f, 0.5f, true)}, 4},
                    BandCase{"SquareWithInnerSquareTheSameWay", {square(-1, 1), square(-0.5f, 0.5f)}, 1},
                    BandCase{"BowTie", {{{-1, -1}, {1, 1}, {1, -1}, {-1, 1}}}, 4},
                    BandCase{"Diamond", {{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}}, 2},
                    BandCase{"CrossingSquares", {square(-1, 0.4f), square(-0.4f, 1, true)}, 6}),
    [](const auto& info) { return info.param.name; });

TEST(BandFill, FlatOrEmptyRingsGiveNothing) {
    EXPECT_TRUE(platform::fillBands(std::vector<Ring>{}).empty());
    EXPECT_TRUE(platform::fillBands(std::vector<Ring>{{{0, 0}, {1, 0}, {2, 0}}}).empty());
    EXPECT_FLOAT_EQ(platform::bandHeight(std::vector<Ring>{}), 0.0f);
}

TEST(BandFill, BandsAreAsFineAsTheirCrossingsAllow) {
    EXPECT_FLOAT_EQ(platform::bandHeight(std::vector<Ring>{square(0, 0.005f)}), 0.005f);
    EXPECT_NEAR(platform::bandHeight(std::vector<Ring>{square(0, 6.6f)}), 6.6f / float(platform::kMaxBands),
                1e-6);
    // Two thousand edges across the whole height would cross a million middle lines at the finest bands.
    const std::vector<Ring> star{geometry_test::starPolygon(2047)};
    const float band = platform::bandHeight(star);
    EXPECT_GT(band, 4.0f / float(platform::kMaxBands));
    // An edge crosses about its rise divided by the band height in middle lines, so the summed
    // rise over the band estimates all crossings; the 1% allows for rounding.
    double rise = 0.0;
    for (std::size_t i = 0; i < star[0].size(); ++i)
        rise += std::abs(star[0][(i + 1) % star[0].size()].y - star[0][i].y);
    EXPECT_LE(rise / band, platform::kMostBandCrossings * 1.01);
}

}  // namespace
