/*
 * Paints small alpha pictures and checks the outlines that traceIslands returns for them. Picture
 * holds the raster: tests fill rectangles or set single pixels, then call trace and compare
 * corners, areas or vertex means. Together the tests fix the corner coordinates, the
 * counter-clockwise direction, the order of islands, the joining of diagonal pixels and the
 * treatment of holes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/geometry/OutlineTracer.h"

namespace {

using platform::traceIslands;
using platform::Vector2;

// Alpha picture, row 0 at the bottom.
struct Picture {
    int width;
    int height;
    std::vector<std::uint8_t> alpha;

    // Starts fully transparent. Casting w first makes the product a std::size_t.
    Picture(int w, int h) : width(w), height(h), alpha(std::size_t(w) * h, 0) {}

    // The upper bounds are exclusive: fill(0, 0, 1, 1) sets one pixel. Later fills overwrite
    // earlier ones, so a value of 0 cuts a hole. Nothing is clipped, so the rectangle must lie
    // within the picture.
    void fill(int x0, int y0, int x1, int y1, std::uint8_t value = 255) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) alpha[std::size_t(y) * width + x] = value;
        }
    }

    std::vector<std::vector<Vector2>> trace(std::uint8_t threshold = 1) const {
        return traceIslands(alpha, width, height, threshold);
    }
};

// Signed, so an island traced clockwise comes out negative and fails the checks for a positive
// area.
double area(const std::vector<Vector2>& ring) {
    double sum = 0.0;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        sum += (double(ring[j].x) - ring[i].x) * (double(ring[j].y) + ring[i].y);
    }
    return sum * 0.5;
}

// The mean of the corners, not the centre of area; the two agree when the corners lie evenly
// around the centre. The ring must not be empty, as the sum is divided by its size.
Vector2 vertexMean(const std::vector<Vector2>& ring) {
    Vector2 sum;
    for (Vector2 p : ring) sum += p;
    return sum / float(ring.size());
}

TEST(OutlineTracer, SinglePixelGivesItsSquareCounterClockwise) {
    Picture picture(3, 2);
    picture.fill(0, 0, 1, 1);
    const auto islands = picture.trace();
    ASSERT_EQ(islands.size(), 1u);
    // Comparing whole vectors also fixes the starting corner and the direction. Corners lie on
    // pixel edges, so pixel (0,0) spans 0 to 1 on both axes.
    EXPECT_EQ(islands[0], (std::vector<Vector2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));

    Picture corner(3, 2);
    corner.fill(2, 1, 3, 2);
    const auto far = corner.trace();
    ASSERT_EQ(far.size(), 1u);
    EXPECT_EQ(far[0], (std::vector<Vector2>{{2, 1}, {3, 1}, {3, 2}, {2, 2}}));
}

TEST(OutlineTracer, IslandsComeInBottomUpScanOrder) {
    Picture picture(20, 10);
    picture.fill(12, 6, 15, 8);  // higher, but further left than the next one: still later
    picture.fill(2, 7, 4, 9);
    picture.fill(15, 1, 18, 3);  // lowest
    const auto islands = picture.trace();
    // The lowest rows are 1, 6 and 7, which decides the order whatever the order of the fills.
    // Each ring starts at its island's lower left corner.
    ASSERT_EQ(islands.size(), 3u);
    EXPECT_EQ(islands[0].front(), (Vector2{15, 1}));
    EXPECT_EQ(islands[1].front(), (Vector2{12, 6}));
    EXPECT_EQ(islands[2].front(), (Vector2{2, 7}));
    for (const auto& island : islands) EXPECT_GT(area(island), 0.0);
}

TEST(OutlineTracer, DiagonalNeighboursJoinOneIsland) {
    Picture picture(4, 4);
    picture.fill(0, 0, 1, 1);
    picture.fill(1, 1, 2, 2);
    picture.fill(2, 2, 3, 3);
    const auto islands = picture.trace();
    ASSERT_EQ(islands.size(), 1u);
    EXPECT_NEAR(area(islands[0]), 3.0, 1e-6);  // simplified staircase keeps its pixels' area here
}

TEST(OutlineTracer, HolesAreIgnoredAndIslandsInHolesAreKept) {
    Picture picture(12, 12);
    picture.fill(0, 0, 11, 11);
    picture.fill(2, 2, 9, 9, 0);  // hole
    picture.fill(4, 4, 6, 6);     // island inside the hole
    const auto islands = picture.trace();
    // The outer ring keeps just its four corners, with no trace of the hole. The inner island
    // starts in row 4, after row 0, and so comes second.
    ASSERT_EQ(islands.size(), 2u);
    EXPECT_EQ(islands[0], (std::vector<Vector2>{{0, 0}, {11, 0}, {11, 11}, {0, 11}}));
    EXPECT_EQ(islands[1], (std::vector<Vector2>{{4, 4}, {6, 4}, {6, 6}, {4, 6}}));
}

TEST(OutlineTracer, ThresholdDecidesOpacity) {
    Picture picture(6, 3);
    picture.fill(0, 0, 2, 2, 10);
    picture.fill(3, 0, 5, 2, 200);
    EXPECT_EQ(picture.trace(1).size(), 2u);
    EXPECT_EQ(picture.trace(128).size(), 1u);
}

TEST(OutlineTracer, DashesOfADashedLineGiveFewPointsAndTheirCentres) {
    // Dashes 20 x 8 px with round-ish ends along a slanted line.
    Picture picture(400, 200);
    std::vector<Vector2> centres;
    for (int d = 0; d < 8; ++d) {
        // Each dash sits 15 pixels higher than the one before but is only 8 tall, so the scan
        // order of the islands matches the order of centres, and the checks below can pair them by
        // index.
        const Vector2 centre{30.0f + 45.0f * float(d), 40.0f + 15.0f * float(d)};
        centres.push_back(centre);
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                // Adding 0.5 measures from the middle of the pixel.
                const float dx = float(x) + 0.5f - centre.x, dy = float(y) + 0.5f - centre.y;
                // A dash is every point within 4 of a level segment reaching 6 to each side, which
                // makes 20 x 8. At dx = 9, dy = 2, ex is 3 and 9 + 4 = 13 is at most 16, so the
                // pixel is filled.
                const float ex = std::max(std::abs(dx) - 6.0f, 0.0f);
                if (ex * ex + dy * dy <= 16.0f) picture.alpha[std::size_t(y) * picture.width + x] = 255;
            }
        }
    }
    const auto islands = picture.trace();
    ASSERT_EQ(islands.size(), centres.size());
    for (std::size_t d = 0; d < islands.size(); ++d) {
        EXPECT_LE(islands[d].size(), 12u);
        EXPECT_GE(islands[d].size(), 4u);
        const Vector2 mean = vertexMean(islands[d]);
        EXPECT_NEAR(mean.x, centres[d].x, 1.0f);
        EXPECT_NEAR(mean.y, centres[d].y, 1.0f);
    }

    Picture rectangle(40, 20);
    rectangle.fill(10, 6, 30, 14);
    const auto dash = rectangle.trace();
    ASSERT_EQ(dash.size(), 1u);
    EXPECT_EQ(dash[0].size(), 4u);
    // Exact equality works because the corners are whole numbers: (10 + 30) / 2 = 20 and (6 + 14)
    // / 2 = 10.
    EXPECT_EQ(vertexMean(dash[0]), (Vector2{20, 10}));
}

TEST(OutlineTracer, EmptyOrTransparentPictureGivesNothing) {
    EXPECT_TRUE(traceIslands({}, 0, 0).empty());
    Picture picture(9, 9);
    EXPECT_TRUE(picture.trace().empty());
}

}  // namespace
