/*
 * Checks sprite geometry and generated pictures directly on sprites and textures, without
 * rendering a frame. Outlines traced from a texture are reduced to their bounds and compared in
 * the sprite's local units, which depend on rectangle, pivot and pixels per unit. Further tests
 * read pixels of the built-in shapes and load a saved PNG.
 */
#include "platform/render/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "RenderFixture.h"
#include "support/TempFolder.h"

using platform::PixelRect;
using platform::Sprite;
using platform::Texture;
using platform::Vector2;

namespace {

// Starts inside out, so the first point sets both corners. An outline without points keeps these
// values and fails the comparison.
struct Bounds {
    Vector2 low{1e9f, 1e9f};
    Vector2 high{-1e9f, -1e9f};
};

Bounds boundsOf(const std::vector<Vector2>& outline) {
    Bounds b;
    for (Vector2 p : outline) {
        b.low = {std::min(b.low.x, p.x), std::min(b.low.y, p.y)};
        b.high = {std::max(b.high.x, p.x), std::max(b.high.y, p.y)};
    }
    return b;
}

void expectBounds(const std::vector<Vector2>& outline, Vector2 low, Vector2 high) {
    const Bounds b = boundsOf(outline);
    EXPECT_NEAR(b.low.x, low.x, 1e-4f);
    EXPECT_NEAR(b.low.y, low.y, 1e-4f);
    EXPECT_NEAR(b.high.x, high.x, 1e-4f);
    EXPECT_NEAR(b.high.y, high.y, 1e-4f);
}

// 20 x 10 pixels, two opaque 4 x 4 squares at x 2..5 and 12..15, y 3..6; 10 pixels per unit.
std::shared_ptr<Texture> twoIslands() {
    auto t = std::make_shared<Texture>(20, 10);
    for (int y = 3; y < 7; ++y)
        for (int x = 0; x < 4; ++x) {
            t->setPixel(2 + x, y, {1, 1, 1, 1});
            // Alpha 0.6 is 153 of 255: enough for the default threshold, but not for the 200 used
            // later.
            t->setPixel(12 + x, y, {1, 1, 1, 0.6f});
        }
    return t;
}

TEST(SpriteOutlines, TwoIslandsGiveTwoOutlinesInLocalUnits) {
    const auto sprite = Sprite::fromTexture(twoIslands(), {0.5f, 0.5f}, 10.0f);
    const auto outlines = sprite->outlines();
    ASSERT_EQ(outlines.size(), 2u);
    // Local x is (pixel - 10) / 10, so the left square's edges at 2 and 6 become -0.8 and -0.4.
    // The checks also rely on the left island coming first.
    expectBounds(outlines[0], {-0.8f, -0.2f}, {-0.4f, 0.2f});
    expectBounds(outlines[1], {0.2f, -0.2f}, {0.6f, 0.2f});
    // Above the threshold only: the fainter island drops out.
    EXPECT_EQ(sprite->outlines(200).size(), 1u);
}

TEST(SpriteOutlines, RectAndPivotPlaceTheOutline) {
    // Only the right half of the texture, pivot at its lower-left corner.
    const Sprite sprite(twoIslands(), PixelRect{10, 0, 10, 10}, {0.0f, 0.0f}, 10.0f);
    const auto outlines = sprite.outlines();
    ASSERT_EQ(outlines.size(), 1u);
    // Measured from the rectangle's left edge at 10, the square at 12..16 becomes 2..6, or
    // 0.2..0.6 units.
    expectBounds(outlines[0], {0.2f, 0.3f}, {0.6f, 0.7f});
    EXPECT_EQ(sprite.size(), Vector2(1.0f, 1.0f));
    EXPECT_EQ(sprite.localMin(), Vector2(0.0f, 0.0f));
}

TEST(SpriteShapes, CircleAndRoundedBoxAreWhiteAntiAliasedShapes) {
    const auto circle = Sprite::circle(40, 20.0f);
    // 40 pixels at 20 per unit make 2 units.
    EXPECT_EQ(circle->size(), Vector2(2.0f, 2.0f));
    const Texture& disc = *circle->texture();
    EXPECT_EQ(disc.getPixel(20, 20).a, 1.0f);
    EXPECT_EQ(disc.getPixel(20, 20).r, 1.0f);
    EXPECT_EQ(disc.getPixel(0, 0).a, 0.0f);
    const float edge = disc.getPixel(0, 20).a;  // the pixel the rim crosses
    EXPECT_GT(edge, 0.0f);
    EXPECT_LT(edge, 1.0f);
    const auto ring = circle->outlines();
    ASSERT_EQ(ring.size(), 1u);
    expectBounds(ring[0], {-1.0f, -1.0f}, {1.0f, 1.0f});

    const auto box = Sprite::roundedBox(60, 30, 10.0f, 30.0f);
    const Texture& pic = *box->texture();
    EXPECT_EQ(pic.getPixel(30, 15).a, 1.0f);
    EXPECT_EQ(pic.getPixel(0, 15).a, 1.0f);  // straight side
    // This pixel's centre is about 13.4 from the arc's centre at (10, 10), beyond the radius of
    // 10.
    EXPECT_EQ(pic.getPixel(0, 0).a, 0.0f);   // rounded corner
    EXPECT_EQ(pic.getPixel(10, 0).a, 1.0f);  // where the corner arc ends
}

TEST(SpriteLoad, LoadsAPngAsAWholeTextureSprite) {
    const testing_support::TempFolder dir("inkfall-sprite");
    ASSERT_TRUE(Texture(30, 20, {0.0f, 0.0f, 1.0f, 1.0f}).savePng(dir / "pic.png"));
    const auto sprite = Sprite::loadPng(dir / "pic.png", 10.0f);
    // Asserted, because the lines below dereference the sprite.
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->rect(), (PixelRect{0, 0, 30, 20}));
    EXPECT_EQ(sprite->size(), Vector2(3.0f, 2.0f));
    // Starts collecting only after the successful load, so the single line counted must come from
    // the missing file, which gives a null sprite.
    render_test::ErrorLines errors;
    EXPECT_FALSE(Sprite::loadPng(dir / "none.png"));
    EXPECT_EQ(errors.lines.size(), 1u);
}

}  // namespace
