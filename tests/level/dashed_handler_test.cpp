// Dash points of a hint picture: the greedy walk with its 15 degree cone, the angle wrap, and the
// extraction from a real dashed picture through the polygon collider's sprite outline.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <vector>

#include "level/DashedHandler.h"
#include "level/DashedPicture.h"
#include "level/LevelFile.h"
#include "platform/app/Resources.h"
#include "platform/core/Engine.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/Files.h"
#include "support/Harness.h"

namespace {

using platform::Vector2;
using Points = std::vector<Vector2>;

// Checks how DashedHandler turns a hint picture into an ordered list of dash positions.
// Hand-written layouts pin down single decisions of the walk, and scanningWalk, a plain quadratic
// version of the same rules, serves as the reference for random, degenerate and packaged layouts.
// Both walks start at the first listed dash, go to the nearest one, and from then on prefer the
// nearest dash within 15 degrees of the last heading. The order of the input therefore matters,
// both for the start and for ties. The last tests follow a generated picture through sprite and
// collider to world positions.
struct Walk {
    const char* name;
    Points listed;  // dash centres in the outline generator's order
    Points walked;
};

class DashWalk : public testing::TestWithParam<Walk> {};

TEST_P(DashWalk, FollowsTheStroke) {
    const Points got = DashedHandler::orderDashes(GetParam().listed);
    ASSERT_EQ(got.size(), GetParam().walked.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_FLOAT_EQ(got[i].x, GetParam().walked[i].x) << "step " << i;
        EXPECT_FLOAT_EQ(got[i].y, GetParam().walked[i].y) << "step " << i;
    }
}

// The end of the crossing case, traced: at (6,0) no remaining dash lies ahead, so the nearest is
// taken, (3.6, 1.6) at about 2.88 against (3.2, 0.8) at about 2.91. From there the heading is
// about 146 degrees, again with an empty cone, and the walk falls back to (3.2, 0.8). The new
// heading of about -117 has both remaining dashes in its cone, and the nearer one comes first.
INSTANTIATE_TEST_SUITE_P(
    Cases, DashWalk,
    testing::Values(
        Walk{"InOrder", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        // Tie between 1 and 3 goes to the earlier-listed 1; a heading of 180 admits no candidate.
        Walk{"StartsMidwayAndTurnsBack", {{2, 0}, {0, 0}, {1, 0}, {3, 0}}, {{2, 0}, {1, 0}, {0, 0}, {3, 0}}},
        // At (3,0) the dash (4,0) inside the cone wins over the nearer (3.2, 0.8).
        Walk{"RunsStraightThroughACrossing",
             {{0, 0},
              {1, 0},
              {2, 0},
              {3, 0},
              {4, 0},
              {5, 0},
              {6, 0},
              {3.2f, 0.8f},
              {2.8f, -0.8f},
              {3.6f, 1.6f},
              {2.4f, -1.6f}},
             {{0, 0},
              {1, 0},
              {2, 0},
              {3, 0},
              {4, 0},
              {5, 0},
              {6, 0},
              {3.6f, 1.6f},
              {3.2f, 0.8f},
              {2.8f, -0.8f},
              {2.4f, -1.6f}}},
        // Nothing ahead within 15 degrees: the nearest dash is taken, not the one further along the line.
        Walk{"SharpTurnFallsBackToNearest",
             {{0, 0}, {1, 0}, {1.0f, 2.5f}, {1.2f, 1.0f}},
             {{0, 0}, {1, 0}, {1.2f, 1.0f}, {1.0f, 2.5f}}},
        Walk{"ConeBeatsNearerDashOffTheLine",
             {{0, 0}, {1, 0}, {1.3f, 0.6f}, {2.5f, 0.1f}},
             {{0, 0}, {1, 0}, {2.5f, 0.1f}, {1.3f, 0.6f}}},
        Walk{"OneDash", {{0.5f, 0.5f}}, {{0.5f, 0.5f}}}, Walk{"NoDash", {}, {}}),
    [](const testing::TestParamInfo<Walk>& info) { return info.param.name; });

// The walk as first written: a scan over every remaining dash per step. The indexed walk must match it
// step for step.
Points scanningWalk(Points remaining) {
    // Degrees from atan2, so between -180 and 180; 57.29578 is 180 divided by pi. Two dashes on
    // the same spot have a difference of (0, 0) and get bearing 0.
    const auto bearing = [](Vector2 from, Vector2 to) {
        return std::atan2(to.y - from.y, to.x - from.x) * 57.29578f;
    };
    // Index of the closest remaining dash, limited to the mask if one is given. The strict
    // comparison keeps the earlier-listed dash on a tie, a rule the indexed walk has to share. A
    // mask without a true entry would return remaining.size(), which is no valid index, so callers
    // pass a mask only when something is in it.
    const auto nearest = [&](Vector2 from, const std::vector<bool>* allowed) {
        std::size_t best = remaining.size();
        float bestDistance = 0.0f;
        for (std::size_t i = 0; i < remaining.size(); ++i) {
            if (allowed && !(*allowed)[i]) continue;
            const float d = DashedHandler::Dis(remaining[i], from);
            if (best == remaining.size() || d < bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
        return best;
    };
    Points result;
    while (!remaining.empty()) {
        std::size_t i = 0;
        // With one dash placed there is no heading yet, so distance alone decides the second.
        if (result.size() == 1) i = nearest(result.back(), nullptr);
        if (result.size() >= 2) {
            const Vector2 last = result.back();
            const float heading = bearing(result[result.size() - 2], last);
            // Each bound is wrapped on its own, so a cone across the 180 degree seam has lo above
            // hi and admits nothing: heading 170 gives hi = -175 and lo = 155. This holds for
            // headings above 165 and for those at or below -165. The indexed walk must reproduce
            // it, since the expected orders depend on it.
            const float hi = DashedHandler::fixDegree(heading + 15.0f);
            const float lo = DashedHandler::fixDegree(heading - 15.0f);
            std::vector<bool> inCone(remaining.size());
            bool any = false;
            for (std::size_t k = 0; k < remaining.size(); ++k) {
                const float b = bearing(last, remaining[k]);
                inCone[k] = lo <= b && b <= hi;
                any = any || inCone[k];
            }
            i = nearest(last, any ? &inCone : nullptr);
        }
        result.push_back(remaining[i]);
        // Erasing keeps the others in listed order, which the tie rule relies on; swapping the
        // last dash into the gap would change who wins a tie.
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return result;
}

// Compares with exact equality, as both walks only reorder the given points and compute no new
// ones. A failed ASSERT leaves just this helper, so a caller's loop carries on with its next
// layout.
void expectSameWalk(const Points& listed, const std::string& what) {
    const Points expected = scanningWalk(listed);
    const Points got = DashedHandler::orderDashes(listed);
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i)
        ASSERT_TRUE(got[i] == expected[i]) << what << ": step " << i << " of " << got.size();
}

// Dash centres along a random polyline, listed in a random order, as a picture's outline may list them.
Points randomDashes(std::mt19937& random, int corners, float spacing) {
    std::uniform_real_distribution<float> coordinate(-2.5f, 2.5f);
    Points line;
    for (int i = 0; i < corners; ++i) line.push_back({coordinate(random), coordinate(random)});
    Points dashes;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const float length = DashedHandler::Dis(line[i], line[i + 1]);
        // At least one step, so that a segment shorter than the spacing still contributes its
        // start and the division below has no zero divisor. A length of 0.35 at spacing 0.1 gives
        // 3 steps, at 0, 1/3 and 2/3 of the segment.
        const int steps = std::max(1, static_cast<int>(length / spacing));
        // The segment's end is left out because the next segment starts there; otherwise each
        // inner corner would be listed twice.
        for (int k = 0; k < steps; ++k)
            dashes.push_back(line[i] + (line[i + 1] - line[i]) * (static_cast<float>(k) / steps));
    }
    std::shuffle(dashes.begin(), dashes.end(), random);
    return dashes;
}

TEST(DashWalkIndex, MatchesTheScanningWalkOnRandomLayouts) {
    // A fixed seed makes a failing round repeatable with the same standard library; distributions
    // and shuffle may produce other layouts with another one.
    std::mt19937 random(20261224);
    std::uniform_real_distribution<float> coordinate(-3.0f, 3.0f);
    for (int round = 0; round < 60; ++round) {
        expectSameWalk(randomDashes(random, 2 + round % 7, 0.1f), "polyline " + std::to_string(round));
        // From 1 point in round 0 to 1 + 59 * 7 = 414 in the last, so the single-dash case is
        // covered too.
        Points scattered(static_cast<std::size_t>(1 + round * 7));
        for (Vector2& p : scattered) p = {coordinate(random), coordinate(random)};
        expectSameWalk(scattered, "scattered " + std::to_string(round));
    }
}

TEST(DashWalkIndex, MatchesTheScanningWalkOnTiesLinesAndRepeats) {
    struct Layout {
        const char* name;
        Points points;
    };
    std::vector<Layout> layouts;
    Points lattice, leftwards, vertical, repeats;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            lattice.push_back({0.1f * static_cast<float>(x), 0.1f * static_cast<float>(y)});
    for (int i = 0; i < 300; ++i) leftwards.push_back({3.0f - 0.01f * static_cast<float>(i), 0.5f});
    // The index runs through 150 heights twice, so each point's twin is listed 150 places later,
    // at distance 0.
    for (int i = 0; i < 300; ++i) vertical.push_back({-1.0f, 0.02f * static_cast<float>(i % 150)});
    for (int i = 0; i < 40; ++i) repeats.push_back({static_cast<float>(i % 3), 0.0f});
    layouts.push_back({"lattice with equal distances", lattice});
    layouts.push_back({"line walked leftwards, where the cone is empty", leftwards});
    layouts.push_back({"vertical line, every point twice", vertical});
    layouts.push_back({"three spots repeated", repeats});
    for (const Layout& layout : layouts) {
        expectSameWalk(layout.points, layout.name);
        // Listing the points backwards changes both the starting dash and the winner of each tie.
        Points reversed(layout.points.rbegin(), layout.points.rend());
        expectSameWalk(reversed, std::string(layout.name) + ", listed backwards");
    }
}

// Every packaged level's hint pictures, laid out as the level loader does.
TEST(DashWalkIndex, MatchesTheScanningWalkOnEveryPackagedLevel) {
    testing_support::Harness harness;
    int pictures = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(harness.engine().resources().root() / "levels")) {
        const std::string file = entry.path().filename().string();
        const auto text = platform::files::readText(entry.path());
        ASSERT_TRUE(text) << file;
        const auto level = parseLevelFile(*text, file);
        ASSERT_TRUE(level) << file;
        for (const LevelData::HintStroke& stroke : level->hint) {
            platform::GameObject& o = harness.engine().createObject("Dashed");
            auto& renderer = o.addComponent<platform::SpriteRenderer>();
            if (stroke.picture.empty()) {
                const DashedPicture picture = makeDashedPicture(stroke.points);
                // The generated picture is placed at its stroke's centre, which puts the dashes
                // where the level's points are.
                o.transform().setPosition({picture.centre.x, picture.centre.y, 0.0f});
                renderer.setSprite(picture.sprite);
            } else {
                const auto path = harness.engine().resources().find(stroke.picture, {".png"});
                ASSERT_TRUE(path) << file << ": " << stroke.picture;
                renderer.setSprite(platform::Sprite::loadPng(*path, DashedPicture::kPixelsPerUnit));
            }
            expectSameWalk(DashedHandler::dashCentres(renderer), file);
            // Removed at once, so the objects of earlier strokes do not accumulate in the one
            // engine used for all levels.
            harness.engine().destroyImmediate(o);
            ++pictures;
        }
    }
    // Without this, a folder with no level files or no strokes would pass without a single
    // comparison.
    EXPECT_GT(pictures, 0);
}

// The range is open at -180 and closed at 180: 190 becomes 190 - 360 = -170, while -180 turns into
// 180 and 180 stays.
TEST(DashedHandler, FixDegreeWrapsIntoHalfOpenRange) {
    struct Case {
        float in;
        float out;
    };
    for (const Case c : {Case{190, -170}, Case{-190, 170}, Case{180, 180}, Case{-180, 180}, Case{0, 0},
                         Case{-179.5f, -179.5f}, Case{359, -1}})
        EXPECT_FLOAT_EQ(DashedHandler::fixDegree(c.in), c.out) << c.in;
}

TEST(DashedHandler, CentreIsTheMeanAndDistanceEuclidean) {
    const Points square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    const Vector2 centre = DashedHandler::pathCenterPoint(square);
    EXPECT_FLOAT_EQ(centre.x, 1.0f);
    EXPECT_FLOAT_EQ(centre.y, 1.0f);
    EXPECT_FLOAT_EQ(DashedHandler::Dis({0, 0}, {3, 4}), 5.0f);
}

// A real hint picture: a 1.5 unit stroke laid out as 16 dashes, placed away from the origin.
class DashedPictureExtraction : public testing::Test {
protected:
    DashedPictureExtraction() {
        const Points line{{-0.75f, 0.0f}, {0.75f, 0.0f}};
        const DashedPicture picture = makeDashedPicture(line);
        platform::GameObject& o = harness.engine().createObject("Dashed");
        o.transform().setPosition({picture.centre.x + kOffset.x, picture.centre.y + kOffset.y, 0.0f});
        renderer = &o.addComponent<platform::SpriteRenderer>();
        renderer->setSprite(picture.sprite);
    }

    void expectWalkAlongTheLine(const Points& dashes) const {
        // Dashes 0.1 apart along 1.5 units make 15 gaps and so 16 dashes, from x = 0.4 - 0.75 =
        // -0.35 to 1.15. The order is checked as well, since dash i is expected at the i-th place
        // from the left.
        ASSERT_EQ(dashes.size(), 16u);
        for (std::size_t i = 0; i < dashes.size(); ++i) {
            const float expectedX = kOffset.x - 0.75f + 0.1f * static_cast<float>(i);
            EXPECT_NEAR(dashes[i].x, expectedX, 0.01f) << "dash " << i;
            EXPECT_NEAR(dashes[i].y, kOffset.y, 0.01f) << "dash " << i;
        }
    }

    // Away from zero on both axes, so positions left in the picture's local coordinates would miss
    // the expected ones.
    static constexpr Vector2 kOffset{0.4f, 1.3f};
    testing_support::Harness harness;
    platform::SpriteRenderer* renderer = nullptr;
};

TEST_F(DashedPictureExtraction, OnePointPerDashInWorldCoordinatesAndNoColliderLeft) {
    const Points dashes = DashedHandler::getDashedPositionFromSprite(*renderer);
    expectWalkAlongTheLine(dashes);
    EXPECT_EQ(renderer->gameObject().getComponent<platform::PolygonCollider2D>(), nullptr);
}

TEST_F(DashedPictureExtraction, HiddenPictureGivesTheSameDashes) {
    // Extraction has to work on an inactive object too and give the same 16 world positions.
    renderer->gameObject().setActive(false);
    expectWalkAlongTheLine(DashedHandler::getDashedPositionFromSprite(*renderer));
}

TEST_F(DashedPictureExtraction, NoPictureGivesNoDash) {
    renderer->setSprite(nullptr);
    EXPECT_TRUE(DashedHandler::getDashedPositionFromSprite(*renderer).empty());
}

}  // namespace
