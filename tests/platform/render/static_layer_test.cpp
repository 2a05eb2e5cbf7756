// The kept static layer: a render that starts from it looks exactly like a full render, and any change
// it cannot stand for (a kept drawable moved or gone, something new below it, another view) makes the
// renderer draw everything instead.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using platform::GameObject;
using platform::SpriteRenderer;
using platform::Texture;

// One row of the table: apply alters the scene after the layer has been kept. In these rows reused
// is either 2, floor and ledge both taken from the layer, or 0, since one unfit kept drawable
// rules out the whole layer and not just itself.
struct Change {
    std::string name;
    std::function<void(platform::Engine&, GameObject& floor, GameObject& ledge, GameObject& ball)> apply;
    std::size_t reused;  // drawables taken from the layer by the render after the change
};

// GoogleTest finds this by argument-dependent lookup, so a failing case prints its name and not
// the raw bytes of the struct.
void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class StaticLayer : public render_test::RenderScene, public testing::WithParamInterface<Change> {
protected:
    GameObject& square(const std::string& name, platform::Vector2 at, platform::Vector2 size,
                       platform::Color c, int order) {
        GameObject& o = engine.createObject(name);
        o.transform().setPosition({at.x, at.y, 0.0f});
        o.transform().setLocalScale({size.x, size.y, 1.0f});
        auto& r = o.addComponent<SpriteRenderer>();
        r.setSprite(platform::Sprite::fromTexture(
            std::make_shared<Texture>(4, 4, platform::Color{1, 1, 1, 1}), {0.5f, 0.5f}, 4.0f));
        r.setColor(c);
        r.setSortingOrder(order);
        return o;
    }
    // What a renderer with nothing kept draws of the scene as it is now.
    Texture fullRender() {
        // Built on the same engine and at its present screen size, so after a resize both pictures
        // have the new dimensions. keepStaticLayer is not called on this renderer, which makes it
        // draw the whole scene.
        platform::Renderer fresh(engine,
                                 platform::RendererDef{nullptr, engine.screenWidth(), engine.screenHeight()});
        fresh.render();
        return fresh.capture();
    }
};

TEST_P(StaticLayer, StartsFromTheLayerOnlyWhileItStillHolds) {
    GameObject& floor = square("StaticFloor", {0.0f, -3.0f}, {4.0f, 1.0f}, render_test::kRed, 0);
    GameObject& ledge = square("StaticLedge", {1.0f, 0.0f}, {1.5f, 0.5f}, render_test::kGreen, 1);
    GameObject& ball = square("Ball", {-1.0f, 2.0f}, {0.8f, 0.8f}, render_test::kBlue, 2);
    ledge.transform().setRotation(0.3f);  // a turned one is kept as well as upright ones
    // The layer has to be kept before apply runs, or there would be no older state for the change
    // to contradict. The name test picks StaticFloor and StaticLedge and leaves out Ball, hence
    // the 2 in the table.
    renderer().keepStaticLayer(
        [](const platform::Drawable& d) { return d.gameObject().name().starts_with("Static"); });

    GetParam().apply(engine, floor, ledge, ball);
    renderer().render();
    // The pixel comparison alone would also pass for a renderer that redraws everything each time.
    // This count shows which way was taken.
    EXPECT_EQ(renderer().staticLayerReused(), GetParam().reused);
    const Texture kept = renderer().capture();
    const Texture full = fullRender();
    // The three-iterator std::equal reads as many bytes from the second picture as the first one
    // has, so the sizes must be known to match beforehand.
    ASSERT_EQ(kept.width(), full.width());
    ASSERT_EQ(kept.height(), full.height());
    EXPECT_TRUE(std::equal(kept.pixels().begin(), kept.pixels().end(), full.pixels().begin()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StaticLayer,
    testing::Values(
        Change{"nothingChanged", [](auto&, auto&, auto&, auto&) {}, 2},
        Change{"movingBallAboveTheLayer",
               [](auto&, auto&, auto&, GameObject& ball) {
                   // This puts the ball over the floor, whose centre is at y -3. Its order 2 is
                   // still above the kept orders 0 and 1, so it can be drawn on top of the layer.
                   ball.transform().setPosition({0.5f, -2.8f, 0.0f});
               },
               2},
        Change{"keptLedgeMoved",
               [](auto&, auto&, GameObject& ledge, auto&) {
                   ledge.transform().setPosition({0.0f, 1.0f, 0.0f});
               },
               0},
        Change{"keptFloorGone",
               [](platform::Engine& e, GameObject& floor, auto&, auto&) { e.destroyImmediate(floor); }, 0},
        Change{"keptLedgeHidden", [](auto&, auto&, GameObject& ledge, auto&) { ledge.setActive(false); }, 0},
        Change{"newPictureBelowTheLayer",
               [](platform::Engine& e, auto&, auto&, auto&) {
                   GameObject& o = e.createObject("Under");
                   auto& r = o.addComponent<SpriteRenderer>();
                   r.setSprite(platform::Sprite::circle(40, 10.0f));
                   // Order -1 sorts below the floor's 0. The layer already holds the finished
                   // floor and ledge, so nothing can be slipped in beneath them.
                   r.setSortingOrder(-1);
               },
               0},
        Change{"cameraMoved",
               [](platform::Engine& e, auto&, auto&, auto&) {
                   e.find("Main Camera")->transform().setPosition({0.5f, 0.0f, -10.0f});
               },
               0},
        Change{"screenResized", [](platform::Engine& e, auto&, auto&, auto&) { e.setScreenSize(54, 96); },
               0}),
    [](const auto& info) { return info.param.name; });

}  // namespace
