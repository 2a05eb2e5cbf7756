// Point and ray queries: containment, hit order, colliders around the origin, layer masks, triggers.
#include <limits>
#include <string>
#include <vector>

#include "PhysicsScene.h"

namespace physics_test {
namespace {

// Lays a row of named colliders along the x axis and asks the physics world which of them a ray or
// a point meets. Results are turned into object names, so an expected list checks the hits, their
// order and the absence of duplicates in one comparison. The row mixes solid boxes, a trigger, a
// concave shape and special layers, so each filter removes a known entry. Both parameterised rays
// and single tests use the same row, rebuilt for each test.
class Queries : public PhysicsScene {
protected:
    // Along +x from the origin: a box around the origin, solid boxes at 2 and 6, a trigger at 3, a comb
    // of several pieces at 4, a box on layer 8 at 5, a box on "Ignore Raycast" at 7.
    void SetUp() override {
        box("Start", {0, 0}, {1, 1});
        box("Near", {2, 0}, {1, 1});
        box("Trigger", {3, 0}, {1, 1}).setTrigger(true);
        polygon(
            "Comb", {4, 0},
            {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0.25f, 0}, {0, 0.5f}, {-0.25f, 0}, {-0.5f, 0.5f}});
        box("Layer8", {5, 0}, {1, 1}, 8);
        box("Far", {6, 0}, {1, 1});
        box("Hidden", {7, 0}, {1, 1}, Layers::kIgnoreRaycast);
        frames(1);
    }
    static std::vector<std::string> names(const std::vector<RaycastHit2D>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) out.push_back(h.collider->gameObject().name());
        return out;
    }
};

// One ray and the names it should report, nearest first. The name also becomes the test name, so
// it must be unique and free of spaces.
struct RayCase {
    std::string name;
    Vector2 origin;
    Vector2 direction;
    float distance;
    LayerMask mask;
    bool hitTriggers;
    std::vector<std::string> expected;
};

class Raycasts : public Queries, public testing::WithParamInterface<RayCase> {};

TEST_P(Raycasts, ReportEachColliderOnceInDistanceOrder) {
    const RayCase& c = GetParam();
    physics().queriesHitTriggers = c.hitTriggers;
    const auto hits = physics().raycastAll(c.origin, c.direction, c.distance, c.mask);
    // The comb is made of several pieces, so a hit reported per piece would repeat its name and
    // fail here.
    EXPECT_EQ(names(hits), c.expected);
    for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
}

// The default raycast layers with layer 8 taken out, which hides only the box at 5.
const LayerMask kNo8 = Layers::kDefaultRaycast & ~Layers::maskOf(8);
const float kInf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Physics, Raycasts,
    testing::Values(
        RayCase{"All",
                {0, 0},
                {1, 0},
                10,
                Layers::kDefaultRaycast,
                true,
                {"Start", "Near", "Trigger", "Comb", "Layer8", "Far"}},
        RayCase{"Infinite",
                {0, 0},
                {2, 0},
                kInf,
                Layers::kDefaultRaycast,
                true,
                {"Start", "Near", "Trigger", "Comb", "Layer8", "Far"}},
        RayCase{"Short", {0, 0}, {1, 0}, 2.6f, Layers::kDefaultRaycast, true, {"Start", "Near", "Trigger"}},
        RayCase{"MaskedLayer", {0, 0}, {1, 0}, 10, kNo8, true, {"Start", "Near", "Trigger", "Comb", "Far"}},
        RayCase{"EveryLayer",
                {0, 0},
                {1, 0},
                10,
                Layers::kAll,
                true,
                {"Start", "Near", "Trigger", "Comb", "Layer8", "Far", "Hidden"}},
        RayCase{"NoTriggers",
                {0, 0},
                {1, 0},
                10,
                Layers::kDefaultRaycast,
                false,
                {"Start", "Near", "Comb", "Layer8", "Far"}},
        RayCase{"Backwards",
                {6.8f, 0.2f},
                {-1, 0},
                10,
                Layers::kDefaultRaycast,
                true,
                {"Far", "Layer8", "Comb", "Trigger", "Near", "Start"}},
        RayCase{"ZeroDirection", {0, 0}, {0, 0}, 10, Layers::kDefaultRaycast, true, {"Start"}},
        RayCase{"ZeroDistance", {2, 0}, {1, 0}, 0, Layers::kDefaultRaycast, true, {"Near"}},
        RayCase{"Miss", {0, 3}, {1, 0}, 10, Layers::kDefaultRaycast, true, {}}),
    [](const testing::TestParamInfo<RayCase>& info) { return info.param.name; });

TEST_F(Queries, HitsCarryPointNormalDistanceAndFraction) {
    const auto hits = physics().raycastAll({0, 0}, {1, 0}, 10);
    ASSERT_GE(hits.size(), 2u);
    EXPECT_EQ(hits[0].distance, 0.0f);  // started inside
    EXPECT_EQ(hits[0].point, (Vector2{0, 0}));
    // A ray that starts inside a collider meets no surface, so the normal expected is the reverse
    // of the ray's direction.
    EXPECT_EQ(hits[0].normal, (Vector2{-1, 0}));
    // The near box is centred at 2, so its left face is at 1.5; over a ray of 10 that is a
    // fraction of 0.15.
    EXPECT_NEAR(hits[1].distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hits[1].fraction, 0.15f, 1e-5f);
    EXPECT_NEAR(hits[1].point.x, 1.5f, 1e-4f);
    EXPECT_EQ(hits[1].normal, (Vector2{-1, 0}));
}

TEST_F(Queries, OverlapPointFindsTheContainingColliderUnderTheMask) {
    struct Case {
        Vector2 point;
        LayerMask mask;
        bool hitTriggers;
        const char* expected;  // null: nothing
    };
    // The comb's top edge dips to y 0 at x 4.25 and rises to 0.5 at x 4, so (4.25, 0.4) lies in a
    // notch while (4, 0.2) is inside a tooth.
    const Case cases[] = {{{2.4f, 0.4f}, Layers::kAll, true, "Near"},
                          {{1.0f, 0.0f}, Layers::kAll, true, nullptr},  // the gap between two boxes
                          {{5.0f, 0.0f}, Layers::kAll, true, "Layer8"},
                          {{5.0f, 0.0f}, kNo8, true, nullptr},
                          {{3.0f, 0.0f}, Layers::kAll, true, "Trigger"},
                          {{3.0f, 0.0f}, Layers::kAll, false, nullptr},
                          {{4.25f, 0.4f}, Layers::kAll, true, nullptr},  // a notch of the comb
                          {{4.0f, 0.2f}, Layers::kAll, true, "Comb"}};
    for (const Case& c : cases) {
        physics().queriesHitTriggers = c.hitTriggers;
        Collider2D* hit = physics().overlapPoint(c.point, c.mask);
        // A miss becomes the text none, so hits and misses compare as strings and a null pointer
        // is never read.
        const std::string name = hit ? hit->gameObject().name() : "none";
        EXPECT_EQ(name, c.expected ? c.expected : "none") << c.point.x << "," << c.point.y;
        if (hit) {
            // The collider's own containment test has to agree with the world query.
            EXPECT_TRUE(hit->overlapPoint(c.point));
        }
    }
}

}  // namespace
}  // namespace physics_test
