// The threaded shrinking of level pictures: slices over any processor count give the same pixels as
// one thread, nearest and bilinear sampling take the source pixels the rules name. No engine needed,
// so the thread checker build runs this file on its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/render/Texture.h"
#include "screenshots/ScreenShotCapture.h"

namespace {

using platform::Color;
using platform::Texture;

// Every pixel tells where it came from: x and y in its low bytes, their high bits in blue.
Texture coordinatePicture(int width, int height) {
    Texture t(width, height);
    std::span<std::uint8_t> bytes = t.pixels();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &bytes[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = static_cast<std::uint8_t>(x & 255);
            p[1] = static_cast<std::uint8_t>(y & 255);
            p[2] = static_cast<std::uint8_t>((x >> 8) | ((y >> 8) << 4));
            p[3] = 255;
        }
    return t;
}

std::vector<std::uint8_t> bytesOf(const Texture& t) { return {t.pixels().begin(), t.pixels().end()}; }

class ProcessorCount {
public:
    explicit ProcessorCount(int n) { ScreenShotCapture::processorCountOverride = n; }
    ~ProcessorCount() { ScreenShotCapture::processorCountOverride = 0; }
};

struct SliceCase {
    std::string name;
    int width, height;        // source
    int newWidth, newHeight;  // target; the sizes divide, so target (x, y) takes source (rx * x, ry * y)
    int processors;
};

void PrintTo(const SliceCase& c, std::ostream* os) { *os << c.name; }

class PointScaleSlices : public testing::TestWithParam<SliceCase> {};

TEST_P(PointScaleSlices, EveryTargetPixelTakesItsSourcePixel) {
    const SliceCase& c = GetParam();
    const ProcessorCount pinned(c.processors);
    const Texture source = coordinatePicture(c.width, c.height);
    Texture tex = source;
    ScreenShotCapture::ScalePoint(tex, c.newWidth, c.newHeight);
    ASSERT_EQ(tex.width(), c.newWidth);
    ASSERT_EQ(tex.height(), c.newHeight);
    const int rx = c.width / c.newWidth;
    const int ry = c.height / c.newHeight;
    int wrong = 0;
    for (int y = 0; y < c.newHeight; ++y)
        for (int x = 0; x < c.newWidth; ++x)
            if (tex.getPixel(x, y) != source.getPixel(rx * x, ry * y) && wrong++ < 5)
                ADD_FAILURE() << "target (" << x << ", " << y << ")";
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PointScaleSlices,
    testing::Values(SliceCase{"screen1080x1920ByFourOnEightProcessors", 1080, 1920, 270, 480, 8},
                    SliceCase{"screen1080x1920ByFourOnOneProcessor", 1080, 1920, 270, 480, 1},
                    SliceCase{"threeRowsOnEightProcessorsOneRowEach", 12, 12, 4, 3, 8},
                    SliceCase{"rows481OnEightProcessorsCallerTakesTheRemainder", 8, 962, 4, 481, 8},
                    SliceCase{"moreProcessorsThanRowsOfAWideSource", 64, 4, 16, 2, 32}),
    [](const auto& info) { return info.param.name; });

TEST(PointScale, OneProcessorGivesTheSamePixelsAsAllOfThem) {
    // Uneven ratios (a zipRate of 7), so every slice boundary falls somewhere odd.
    Texture source(1080, 1920);
    std::mt19937 random(7);
    for (std::uint8_t& b : source.pixels()) b = static_cast<std::uint8_t>(random());
    Texture threaded = source;
    Texture single = source;
    {
        const ProcessorCount pinned(8);
        ScreenShotCapture::ScalePoint(threaded, 154, 274);
    }
    {
        const ProcessorCount pinned(1);
        ScreenShotCapture::ScalePoint(single, 154, 274);
    }
    EXPECT_EQ(bytesOf(threaded), bytesOf(single));
}

TEST(PointScale, HorizontalOffsetIsAddedToTheRowBaseBeforeTruncating) {
    // 10 -> 4: ratio 2.5; target x 1 takes source 2 (2.5 truncated), x 3 takes 7 (7.5).
    const Texture source = coordinatePicture(10, 4);
    Texture tex = source;
    ScreenShotCapture::ScalePoint(tex, 4, 2);
    EXPECT_EQ(tex.getPixel(1, 1), source.getPixel(2, 2));
    EXPECT_EQ(tex.getPixel(3, 1), source.getPixel(7, 2));
}

TEST(BilinearScale, ThreeByThreeToTwoByTwoHitsSourcePixelsExactly) {
    const Texture source = coordinatePicture(3, 3);
    Texture tex = source;
    ScreenShotCapture::ScaleBilinear(tex, 2, 2);
    ASSERT_EQ(tex.width(), 2);
    EXPECT_EQ(tex.getPixel(0, 0), source.getPixel(0, 0));
    EXPECT_EQ(tex.getPixel(1, 1), source.getPixel(1, 1)) << "ratio 1 and weights 0";
    EXPECT_EQ(tex.getPixel(1, 0), source.getPixel(1, 0));
}

TEST(BilinearScale, BlendsNeighboursByTheFractionOfTheSamplePosition) {
    // Red rises by 60 per column; 5 -> 3 samples at x 0, 4/3 and 8/3.
    Texture source(5, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) source.setPixel(x, y, {static_cast<float>(x) * 60.0f / 255.0f, 0, 0, 1});
    ScreenShotCapture::ScaleBilinear(source, 3, 3);
    const float red[3] = {0.0f, 80.0f, 160.0f};
    for (int x = 0; x < 3; ++x) EXPECT_NEAR(source.getPixel(x, 1).r * 255.0f, red[x], 0.51f) << "x " << x;
}

TEST(PointScale, EmptyTargetIsRefusedAndLeavesThePicture) {
    Texture tex = coordinatePicture(8, 8);
    ScreenShotCapture::ScalePoint(tex, 0, 4);
    ScreenShotCapture::ScaleBilinear(tex, 4, -1);
    EXPECT_EQ(tex.width(), 8);
    EXPECT_EQ(tex.height(), 8);
}

TEST(ColorLerpUnclamped, GoesBeyondTheEndsWhenAskedTo) {
    const Color c =
        ScreenShotCapture::ColorLerpUnclamped({0.2f, 0.4f, 0.0f, 1.0f}, {0.4f, 0.4f, 1.0f, 0.0f}, 1.5f);
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.g, 0.4f);
    EXPECT_FLOAT_EQ(c.b, 1.5f);
    EXPECT_FLOAT_EQ(c.a, -0.5f);
}

}  // namespace
