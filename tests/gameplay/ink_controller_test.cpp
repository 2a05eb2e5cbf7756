// Ink metering through the real play scene (2 per stroke point, committed at the release) and the
// ink conversions with their single-precision grading boundaries.
#include <optional>

#include "gameplay/DrawingFixture.h"
#include "gameplay/InkHelper.h"
#include "support/CaseName.h"

namespace drawing_test {
namespace {

class InkMetering : public DrawingScene {
protected:
    // The optional separates no notification at all from a notification of 0, which a plain int
    // could not show.
    InkMetering() {
        ink().onInkUsing = [this](int total) { notified = total; };
    }

    // Holds a stroke of exactly `points` points (pinned pointer), one held frame after the last.
    void holdStrokeOf(int points) {
        harness->pressAt({0.0f, -0.3f});
        harness->step();
        harness->moveTo({0.0f, 0.0f});
        harness->step();
        // The points run in rows of ten, 0.15 apart, with rows 0.3 apart: point 9 is at (1.35, 0)
        // and point 10 at (0, 0.3). That keeps long strokes inside the play area.
        for (int i = 1; i < points; ++i) {
            pinPointer({0.15f * static_cast<float>(i) - 1.5f * static_cast<float>(i / 10),
                        0.3f * static_cast<float>(i / 10)});
            harness->step();
        }
        harness->step();
        // A fatal failure here leaves only this helper; the calling test carries on.
        ASSERT_EQ(manager().newVerticies.size(), static_cast<std::size_t>(points));
    }

    std::optional<int> notified;
};

// The notified total is the committed ink plus the current stroke: 30 + 2 x 20 = 70. It reaches
// usedInk only with the release.
TEST_F(InkMetering, TheReleaseCommitsTheTotalOfTheLastMove) {
    ink().limitInk = 140;
    ink().usedInk = 30;
    holdStrokeOf(20);
    EXPECT_EQ(notified, 70);
    EXPECT_EQ(ink().usedInk, 30) << "nothing is committed while the finger is down";
    harness->releaseAt({0.0f, 0.0f});
    harness->step();
    EXPECT_EQ(ink().usedInk, 70);
}

// The second tap matters: a total left over from the stroke must not be added again by any later
// release.
TEST_F(InkMetering, ReleasesWithoutMovesLeaveTheCommittedInk) {
    harness->drawStroke({{-1.0f, 0.0f}, {-0.6f, 0.0f}, {-0.2f, 0.0f}, {0.2f, 0.0f}});
    const int committed = ink().usedInk;
    EXPECT_GT(committed, 0);
    harness->tap({1.0f, -1.0f});
    harness->tap({1.0f, -1.5f});
    EXPECT_EQ(ink().usedInk, committed);
}

TEST_F(InkMetering, ABudgetBelowOneSendsNoNotification) {
    ink().limitInk = 0;
    holdStrokeOf(5);
    EXPECT_FALSE(notified.has_value());
    EXPECT_EQ(ink().lastonTouchMoveInkUsed, 0);
}

TEST_F(InkMetering, NothingIsMeteredOnceDrawingIsOff) {
    harness->drawStroke({{-1.0f, 0.0f}, {-0.6f, 0.0f}, {-0.2f, 0.0f}});
    const int committed = ink().usedInk;
    // The first stroke has already notified, so the value is cleared before drawing is switched
    // off.
    notified.reset();
    manager().gameObject().setActive(false);
    harness->drawStroke({{-1.0f, -1.0f}, {-0.6f, -1.0f}, {-0.2f, -1.0f}});
    EXPECT_FALSE(notified.has_value());
    EXPECT_EQ(ink().usedInk, committed);
}

struct StarCase {
    float ratio;
    int stars;
};

class StarGrade : public testing::TestWithParam<StarCase> {};

TEST_P(StarGrade, FollowsTheSinglePrecisionBoundaries) {
    EXPECT_EQ(InkHelper::usedInkToStars(GetParam().ratio), GetParam().stars) << GetParam().ratio;
}

// The grade drops between 0.33 and 0.34 and again between 0.66 and 0.67. Going over the budget
// still earns one star, and a negative ratio comes back as -1 instead of a grade.
INSTANTIATE_TEST_SUITE_P(Cases, StarGrade,
                         testing::Values(StarCase{0.0f, 3}, StarCase{0.33f, 3}, StarCase{0.34f, 2},
                                         StarCase{0.66f, 2}, StarCase{0.67f, 1}, StarCase{1.5f, 1},
                                         StarCase{-1.0f, -1}),
                         [](const testing::TestParamInfo<StarCase>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // point and the minus sign have to be converted.
                             return "Ratio" + testing_support::caseName(info.param.ratio);
                         });

TEST(InkConversions, HintPointsAndStrokePoints) {
    // 2.5 ink per point, truncated: 3 points give 7.5, hence 7, and 7 points give 17.5, hence 17.
    const std::pair<int, int> hint[] = {{0, 0}, {1, 2}, {3, 7}, {7, 17}, {10, 25}};
    for (auto [points, ink] : hint) EXPECT_EQ(InkHelper::TutorialPathPointToInk(points), ink) << points;
    EXPECT_EQ(InkHelper::drawingManagerLineToInk(20), 40);
}

}  // namespace
}  // namespace drawing_test
