// Dash points of a hint picture: the greedy walk with its 15 degree cone, the angle wrap, and the
// extraction from a real dashed picture through the polygon collider's sprite outline.
#include <gtest/gtest.h>

#include <vector>

#include "level/DashedHandler.h"
#include "level/DashedPicture.h"
#include "platform/core/Engine.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "support/Harness.h"

namespace {

using platform::Vector2;
using Points = std::vector<Vector2>;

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
        ASSERT_EQ(dashes.size(), 16u);
        for (std::size_t i = 0; i < dashes.size(); ++i) {
            const float expectedX = kOffset.x - 0.75f + 0.1f * static_cast<float>(i);
            EXPECT_NEAR(dashes[i].x, expectedX, 0.01f) << "dash " << i;
            EXPECT_NEAR(dashes[i].y, kOffset.y, 0.01f) << "dash " << i;
        }
    }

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
    renderer->gameObject().setActive(false);
    expectWalkAlongTheLine(DashedHandler::getDashedPositionFromSprite(*renderer));
}

TEST_F(DashedPictureExtraction, NoPictureGivesNoDash) {
    renderer->setSprite(nullptr);
    EXPECT_TRUE(DashedHandler::getDashedPositionFromSprite(*renderer).empty());
}

}  // namespace
