// Upright sprites are drawn by a plain copy cut to the screen: what shows of a picture partly off the screen
// stays where the whole picture would put it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RenderFixture.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using platform::Texture;
using platform::Vector2;

struct Placement {
    std::string name;
    Vector2 centre;  // world units; the screen shows x -2.8..2.8, y -5..5
    Vector2 scale;
};

void PrintTo(const Placement& c, std::ostream* os) { *os << c.name; }

class UprightCopy : public render_test::RenderScene, public testing::WithParamInterface<Placement> {};

// A 4 x 2 picture: the left half red, the right half blue, one unit per texel at scale 1.
TEST_P(UprightCopy, HalvesMeetWhereTheWholePictureWouldPutThem) {
    auto texture = std::make_shared<Texture>(4, 2, render_test::kBlue);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) texture->setPixel(x, y, render_test::kRed);
    platform::GameObject& o = engine.createObject("Bar");
    o.transform().setPosition({GetParam().centre.x, GetParam().centre.y, 0.0f});
    o.transform().setLocalScale({GetParam().scale.x, GetParam().scale.y, 1.0f});
    o.addComponent<platform::SpriteRenderer>().setSprite(
        platform::Sprite::fromTexture(texture, {0.5f, 0.5f}, 1.0f));
    const Texture shot = frame();

    const Vector2 c = GetParam().centre;
    const Vector2 half{2.0f * GetParam().scale.x, 1.0f * GetParam().scale.y};
    int checked = 0;
    for (float y = -4.9f; y < 5.0f; y += 0.37f)
        for (float x = -2.75f; x < 2.8f; x += 0.23f) {
            const float dx = x - c.x;
            const float dy = y - c.y;
            // Stay clear of the edges, and of the half texel each side of the seam that filtering blends.
            const float margin = 0.15f;
            if (std::abs(std::abs(dx) - half.x) < margin || std::abs(std::abs(dy) - half.y) < margin ||
                std::abs(dx) < 0.5f * GetParam().scale.x + margin)
                continue;
            const bool inside = std::abs(dx) < half.x && std::abs(dy) < half.y;
            const platform::Color expected = !inside  ? render_test::kBackground
                                             : dx < 0 ? render_test::kRed
                                                      : render_test::kBlue;
            EXPECT_TRUE(render_test::sameColor(at(shot, {x, y}), expected))
                << "at (" << x << ", " << y << ")";
            ++checked;
        }
    EXPECT_GT(checked, 100);
}

INSTANTIATE_TEST_SUITE_P(Cases, UprightCopy,
                         testing::Values(Placement{"whollyOnScreen", {0.0f, 0.0f}, {1.0f, 1.0f}},
                                         Placement{"pastTheLeftEdge", {-2.5f, 1.0f}, {1.0f, 1.0f}},
                                         Placement{"pastTheTopAndRight", {2.2f, 4.6f}, {0.8f, 1.5f}},
                                         Placement{
                                             "fewTexelsStretchedPastBothSides", {0.5f, -1.0f}, {3.0f, 3.0f}},
                                         Placement{"longBarMostlyOffScreen", {-3.5f, 0.0f}, {1.0f, 20.0f}}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
