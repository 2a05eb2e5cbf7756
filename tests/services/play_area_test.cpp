// The play area at the window shapes players use, through the real play scene with the house banner up:
// the banner never covers any of the play area the summary reports, the area is drawn where it says, and
// beyond the edges' thin frame the screen is quiet background, with no slab of the edges' colour.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/Summary.h"
#include "platform/render/Texture.h"
#include "platform/ui/UITree.h"
#include "scenes/Art.h"
#include "services/HouseAdScreens.h"
#include "support/Harness.h"

namespace {

using testing_support::Harness;
using testing_support::HarnessDef;

struct Shape {
    int width;
    int height;
};

class PlayAreaShape : public testing::TestWithParam<Shape> {};

bool isEdgeColour(platform::Color c) {
    const platform::Color e = Art::kEdge;
    const float tolerance = 0.06f;
    return std::abs(c.r - e.r) < tolerance && std::abs(c.g - e.g) < tolerance && std::abs(c.b - e.b) < tolerance;
}

platform::Rect bannerRect(platform::Engine& engine) {
    for (const platform::UINode& node : platform::listUIElements(engine))
        if (node.path == "HouseAds/Banner") return node.rect;
    return {};
}

TEST_P(PlayAreaShape, TheBannerLeavesThePlayAreaFreeAndNoEdgeSlabShowsBesideIt) {
    const Shape shape = GetParam();
    Harness harness(HarnessDef{.width = shape.width, .height = shape.height, .render = true, .assets = {}});
    harness.playLevel(3);
    ASSERT_TRUE(harness.stepUntil(
        [&] {
            const auto* ads = harness.engine().findObjectOfType<HouseAdScreens>(true);
            return ads && ads->bannerShown();
        },
        600))
        << "no banner";
    harness.stepSeconds(2.1);
    const nlohmann::json summary = nlohmann::json::parse(runSummary(harness.engine()));
    ASSERT_TRUE(summary["playArea"].is_array()) << summary.dump();
    const float x = summary["playArea"][0], y = summary["playArea"][1];
    const float w = summary["playArea"][2], h = summary["playArea"][3];
    const platform::Rect banner = bannerRect(harness.engine());
    ASSERT_GT(banner.height, 0.0f);
    const bool meets = banner.x < x + w && x < banner.x + banner.width && banner.y < y + h &&
                       y < banner.y + banner.height;
    EXPECT_FALSE(meets) << "banner " << banner.x << "," << banner.y << " " << banner.width << "x" << banner.height
                        << " meets the play area " << summary["playArea"].dump();
    EXPECT_GE(w, 0.8f * std::min<float>(shape.width, shape.height * 0.5f)) << "the play area shrank too far";

    // Beside the play area, past the frame (a tenth of a unit, a thirtieth of the area's width here), no
    // pixel has the edges' colour; the banner's own picture of a level is no part of the field.
    const platform::Texture frame = harness.capture();
    const int margin = static_cast<int>(w / 30.0f) + 3;
    long slab = 0;
    for (int py = 0; py < frame.height(); ++py)
        for (int px = 0; px < frame.width(); ++px) {
            const bool outside = px < x - margin || px > x + w + margin || py < y - margin || py > y + h + margin;
            const bool inBanner = px >= banner.x && px < banner.x + banner.width && py >= banner.y &&
                                  py < banner.y + banner.height;
            if (outside && !inBanner && isEdgeColour(frame.getPixel(px, py))) ++slab;
        }
    EXPECT_EQ(slab, 0) << "pixels of the edges' colour beyond their frame";
    // The frame itself shows along the bottom, just below the play area.
    long frameBelow = 0;
    for (int px = static_cast<int>(x) + 4; px < static_cast<int>(x + w) - 4; ++px)
        for (int py = static_cast<int>(y) - margin; py < static_cast<int>(y); ++py)
            if (py >= 0 && isEdgeColour(frame.getPixel(px, py))) ++frameBelow;
    EXPECT_GT(frameBelow, 0) << "no edge frame drawn below the play area";
}

INSTANTIATE_TEST_SUITE_P(Shapes, PlayAreaShape,
                         testing::Values(Shape{540, 960}, Shape{1080, 1920}, Shape{1080, 2340}, Shape{1280, 720}),
                         [](const testing::TestParamInfo<Shape>& info) {
                             return "Screen" + std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
