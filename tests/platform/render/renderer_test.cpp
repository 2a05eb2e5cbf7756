/*
 * Draws small scenes with known answers and checks single pixels of the captured frame. The scene
 * tests fill the fixture's engine through spriteAt, render with frame() and look up the picture
 * either by pixel or, through at(), by world position; changes to the returned component show from
 * the next frame on. Two parameterised groups hold the vectorised fill and the drawing order
 * against tables of cases, the fill byte for byte against SDL's own. The last test does without
 * the fixture and builds its own engine on a hidden window.
 */
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "RenderFixture.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

using platform::Color;
using platform::GameObject;
using platform::Sprite;
using platform::SpriteRenderer;
using platform::Texture;
using platform::Vector2;
using render_test::kBackground;
using render_test::kBlue;
using render_test::kGreen;
using render_test::kRed;
using render_test::sameColor;

namespace {

class RendererTest : public render_test::RenderScene {
protected:
    // The returned reference is to the component itself, so a test can go on changing it between
    // frames. A null sprite is allowed, and the position may be left out for an object at the
    // origin.
    SpriteRenderer& spriteAt(const char* name, std::shared_ptr<Sprite> sprite, Color color,
                             platform::Vector3 position = {}) {
        GameObject& object = engine.createObject(name);
        object.transform().setPosition(position);
        auto& r = object.addComponent<SpriteRenderer>();
        r.setSprite(std::move(sprite));
        r.setColor(color);
        return r;
    }
    // 2 x 2 world units: the bottom half red, the top half blue. (SDL's software sampling is coarse on
    // textures of a few pixels, so the test pictures are 16 pixels across.)
    static std::shared_ptr<Sprite> twoRowSprite() {
        auto texture = std::make_shared<Texture>(16, 16, kRed);
        for (int y = 8; y < 16; ++y)
            for (int x = 0; x < 16; ++x) texture->setPixel(x, y, kBlue);
        // 16 pixels at 8 per unit make 2 units, and the middle pivot spreads them over -1 to 1, so
        // the seam between red and blue lies at y 0.
        return Sprite::fromTexture(texture, {0.5f, 0.5f}, 8.0f);
    }
};

TEST_F(RendererTest, RedCircleAtOriginShowsAtTheCentreOnly) {
    spriteAt("Ball", Sprite::circle(100), kRed);
    const Texture shot = frame();
    // ASSERT ends the test here on a frame of another size, before the corner pixels below are
    // looked up by these numbers.
    ASSERT_EQ(shot.width(), kWidth);
    ASSERT_EQ(shot.height(), kHeight);
    EXPECT_TRUE(sameColor(shot.getPixel(kWidth / 2, kHeight / 2), kRed));
    EXPECT_TRUE(sameColor(shot.getPixel(0, 0), kBackground));
    EXPECT_TRUE(sameColor(shot.getPixel(kWidth - 1, kHeight - 1), kBackground));
    // A 1-unit circle: 0.6 units from the centre is outside.
    EXPECT_TRUE(sameColor(at(shot, {0.6f, 0.0f}), kBackground));
    EXPECT_TRUE(sameColor(at(shot, {0.4f, 0.0f}), kRed));
}

TEST_F(RendererTest, BackgroundIsTheMainCameraColour) {
    camera->setBackgroundColor({0.2f, 0.4f, 0.6f, 1.0f});
    EXPECT_TRUE(sameColor(frame().getPixel(5, 5), {0.2f, 0.4f, 0.6f, 1.0f}));
}

TEST_F(RendererTest, TextureRowsRunBottomUpAndFollowTheTransform) {
    SpriteRenderer& r = spriteAt("Rows", twoRowSprite(), {1, 1, 1, 1});
    Texture shot = frame();
    EXPECT_TRUE(sameColor(at(shot, {0.0f, -0.5f}), kRed));
    EXPECT_TRUE(sameColor(at(shot, {0.0f, 0.5f}), kBlue));

    r.setFlipY(true);
    shot = frame();
    EXPECT_TRUE(sameColor(at(shot, {0.0f, -0.5f}), kBlue));
    EXPECT_TRUE(sameColor(at(shot, {0.0f, 0.5f}), kRed));

    r.setFlipY(false);
    r.setFlipX(true);  // left and right are the same colour: still the same rows
    shot = frame();
    EXPECT_TRUE(sameColor(at(shot, {0.0f, -0.5f}), kRed));

    // Turns counter-clockwise: a quarter brings the bottom half to the right, a half to the top.
    r.setFlipX(false);
    r.transform().setRotation(platform::kPi / 2.0f);
    r.transform().setLocalScale({0.5f, 1.0f, 1.0f});
    shot = frame();
    EXPECT_TRUE(sameColor(at(shot, {0.5f, 0.0f}), kRed));
    EXPECT_TRUE(sameColor(at(shot, {-0.5f, 0.0f}), kBlue));
    // Scale x 0.5 before the turn: the sprite is now half a unit tall.
    EXPECT_TRUE(sameColor(at(shot, {0.0f, 0.7f}), kBackground));

    // The half turn puts red on top, and the scale acts along x again: the sprite reaches from
    // -0.5 to 0.5, so x 0.7 is background.
    r.transform().setRotation(platform::kPi);
    shot = frame();
    EXPECT_TRUE(sameColor(at(shot, {0.0f, 0.5f}), kRed));
    EXPECT_TRUE(sameColor(at(shot, {0.0f, -0.5f}), kBlue));
    EXPECT_TRUE(sameColor(at(shot, {0.7f, 0.0f}), kBackground));

    // An angle that is no multiple of a quarter turn: turned back by 0.4, the point (0.2, -0.6) is
    // about (-0.05, -0.63) in the sprite, inside the red half.
    r.transform().setRotation(0.4f);
    shot = frame();
    EXPECT_TRUE(sameColor(at(shot, {0.2f, -0.6f}), kRed));
    EXPECT_TRUE(sameColor(at(shot, {-0.2f, 0.6f}), kBlue));
}

// Read in place, the frame gives every pixel the copy gives, in the same order (rows from the bottom), and
// a texture's view reads its own bytes.
TEST_F(RendererTest, FrameViewReadsWhatTheCaptureCopies) {
    spriteAt("Rows", twoRowSprite(), {1, 1, 1, 1});
    spriteAt("Tinted", twoRowSprite(), {0.3f, 0.9f, 0.5f, 0.6f}).transform().setPosition({1.0f, 2.0f, 0.0f});
    const Texture shot = frame();
    // Taken without drawing anything in between, so the view and the copy are of the same frame.
    const platform::PixelView view = renderer().frameView();
    ASSERT_EQ(view.width, shot.width());
    ASSERT_EQ(view.height, shot.height());
    const platform::PixelView own = shot.view();
    int wrong = 0;
    for (std::size_t i = 0; i < view.size(); ++i) {
        const std::array<std::uint8_t, 4> copied = {shot.pixels()[i * 4], shot.pixels()[i * 4 + 1],
                                                    shot.pixels()[i * 4 + 2], shot.pixels()[i * 4 + 3]};
        // wrong++ runs only on a mismatch, so each bad pixel is counted but just the first five
        // are reported; the check below the loop then gives the total.
        if ((view.rgba(i) != copied || own.rgba(i) != copied) && wrong++ < 5) ADD_FAILURE() << "pixel " << i;
    }
    EXPECT_EQ(wrong, 0);
}

struct ShadeCase {
    const char* name;
    SDL_FRect area;
    SDL_Color color;
    bool clipped;
};

void PrintTo(const ShadeCase& c, std::ostream* os) { *os << c.name; }

// RendererTest already is a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class RendererShade : public RendererTest, public ::testing::WithParamInterface<ShadeCase> {};

// The vectorised blended fill leaves every pixel as SDL's own blended fill does, over any picture, at whole
// and fractional corners, clipped or not, and off the edges.
TEST_P(RendererShade, BlendsExactlyAsSdlDoes) {
    const ShadeCase& c = GetParam();
    Texture under(kWidth, kHeight);
    // A fixed seed gives the same picture in each run. The top byte is taken because the low bits
    // of such a generator repeat after short cycles; the first step leaves 87628868, whose top
    // byte is 5. Alpha is filled like the rest, so the fill also meets translucent pixels.
    std::uint32_t seed = 12345;
    for (std::uint8_t& byte : under.pixels()) {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(seed >> 24);
    }
    const auto paint = [&](platform::Renderer& r, bool fast) {
        SDL_SetRenderDrawBlendMode(r.sdl(), SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r.sdl(), 0, 0, 0, 0);
        SDL_RenderClear(r.sdl());
        // Without blending the copy puts down the four channels as they are, alpha included,
        // instead of mixing them with the cleared surface.
        SDL_SetTextureBlendMode(r.sdlTexture(under), SDL_BLENDMODE_NONE);
        SDL_RenderCopy(r.sdl(), r.sdlTexture(under), nullptr, nullptr);
        SDL_SetRenderDrawBlendMode(r.sdl(), SDL_BLENDMODE_BLEND);
        // The clip covers x 10 to 69 and y 20 to 109 and is set after the picture is down, so the
        // picture is whole outside it too.
        const SDL_Rect clip{10, 20, 60, 90};
        if (c.clipped) SDL_RenderSetClipRect(r.sdl(), &clip);
        if (fast) {
            EXPECT_TRUE(r.blendFill(c.area, c.color));
        } else {
            SDL_SetRenderDrawColor(r.sdl(), c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRectF(r.sdl(), &c.area);
        }
        SDL_RenderSetClipRect(r.sdl(), nullptr);
        return r.capture();
    };
    // An SDL texture belongs to the renderer that made it, so paint asks each renderer for its own
    // copy of under. The null window makes this one draw offscreen.
    platform::Renderer sdlFill(engine, platform::RendererDef{nullptr, kWidth, kHeight});
    const Texture expected = paint(sdlFill, false);
    const Texture fast = paint(renderer(), true);
    int wrong = 0;
    for (std::size_t i = 0; i < expected.pixels().size(); i += 4)
        if (!std::equal(&expected.pixels()[i], &expected.pixels()[i] + 4, &fast.pixels()[i]) && wrong++ < 5)
            ADD_FAILURE() << "pixel " << i / 4;
    EXPECT_EQ(wrong, 0);
}

// FractionalCorners ends at 54.3 and 88.1, OverTheEdges runs from -20.5 to 179.5 across with an
// alpha of 1, the faintest that still blends, and in NearlyOpaque the clip lies wholly inside the
// area and so decides what is filled.
INSTANTIATE_TEST_SUITE_P(
    Cases, RendererShade,
    testing::Values(ShadeCase{"WholeScreen", {0, 0, 108, 192}, {20, 26, 41, 140}, false},
                    ShadeCase{"FractionalCorners", {3.6f, 7.2f, 50.7f, 80.9f}, {255, 128, 0, 200}, false},
                    ShadeCase{"Clipped", {0, 0, 108, 192}, {20, 26, 41, 140}, true},
                    ShadeCase{"OverTheEdges", {-20.5f, 150.3f, 200.0f, 100.0f}, {250, 250, 250, 1}, false},
                    ShadeCase{"NearlyOpaque", {5, 5, 90, 170}, {13, 15, 26, 235}, true}),
    [](const testing::TestParamInfo<ShadeCase>& info) { return std::string(info.param.name); });

TEST_F(RendererTest, TintMultipliesAndAlphaBlends) {
    // The box covers the centre. Half of the tint's red over half of the background gives 0.5,
    // which is 127.5 of 255, so the byte must fall to one side.
    spriteAt("Half", Sprite::roundedBox(200, 200, 0.0f), {1.0f, 0.0f, 0.0f, 0.5f});
    const Color c = frame().getPixel(kWidth / 2, kHeight / 2);
    EXPECT_TRUE(sameColor(c, {0.5f, 0.0f, 0.0f, 1.0f}, 2));
}

TEST_F(RendererTest, ChangedPixelsAreUploadedAgain) {
    auto texture = std::make_shared<Texture>(16, 16, kRed);
    SpriteRenderer& r = spriteAt("Swatch", Sprite::fromTexture(texture, {0.5f, 0.5f}, 8.0f), {1, 1, 1, 1});
    EXPECT_TRUE(sameColor(frame().getPixel(kWidth / 2, kHeight / 2), kRed));
    // The bytes are changed through the span, not with setPixel, and the renderer has to notice
    // all the same. Red goes from 255 to 0 and green to 255; blue and alpha stay.
    std::span<std::uint8_t> bytes = texture->pixels();
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        bytes[i] = 0;
        bytes[i + 1] = 255;
    }
    EXPECT_TRUE(sameColor(frame().getPixel(kWidth / 2, kHeight / 2), kGreen));

    // A new size needs a new SDL texture: 32 x 32 pixels, the lower-left quarter blue, 4 x 4 units.
    texture->resize(32, 32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) texture->setPixel(x, y, kBlue);
    // 32 pixels at 8 per unit reach from -2 to 2, so (1.8, -1.8) is green only if the new size is
    // used: the old picture ended at 1.
    r.setSprite(Sprite::fromTexture(texture, {0.5f, 0.5f}, 8.0f));
    const Texture shot = frame();
    EXPECT_TRUE(sameColor(at(shot, {-1.0f, -1.0f}), kBlue));
    EXPECT_TRUE(sameColor(at(shot, {1.0f, 1.0f}), kGreen));
    EXPECT_TRUE(sameColor(at(shot, {1.8f, -1.8f}), kGreen));
}

// Each of the three circles would cover the centre if drawn, so one wrong decision shows. The
// child's own flag stays active; it is the parent's that hides it.
TEST_F(RendererTest, InactiveDisabledAndEmptyRenderersDrawNothing) {
    SpriteRenderer& disabled = spriteAt("Disabled", Sprite::circle(100), kRed);
    disabled.setEnabled(false);
    SpriteRenderer& hidden = spriteAt("Hidden", Sprite::circle(100), kGreen);
    hidden.gameObject().setActive(false);
    GameObject& parent = engine.createObject("Parent");
    SpriteRenderer& child = spriteAt("Child", Sprite::circle(100), kBlue);
    child.gameObject().setParent(&parent);
    parent.setActive(false);
    spriteAt("NoSprite", nullptr, kRed);
    EXPECT_TRUE(sameColor(frame().getPixel(kWidth / 2, kHeight / 2), kBackground));
}

struct SortCase {
    const char* name;
    int redOrder;
    float redZ;
    int blueOrder;
    float blueZ;
    Color top;
};

void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }

class RendererSorting : public RendererTest, public ::testing::WithParamInterface<SortCase> {};

// Red is created before blue; both cover the centre.
TEST_P(RendererSorting, DecidesWhichIsOnTop) {
    const SortCase& c = GetParam();
    spriteAt("Red", Sprite::circle(100), kRed, {0.0f, 0.0f, c.redZ}).setSortingOrder(c.redOrder);
    spriteAt("Blue", Sprite::circle(100), kBlue, {0.0f, 0.0f, c.blueZ}).setSortingOrder(c.blueOrder);
    EXPECT_TRUE(sameColor(frame().getPixel(kWidth / 2, kHeight / 2), c.top));
}

// The sorting order decides first, then depth, with the larger z drawn earlier, and at last the
// order of creation. In nearerOnTop red at z -1 wins over blue at z 2 although it was created
// first.
INSTANTIATE_TEST_SUITE_P(Cases, RendererSorting,
                         ::testing::Values(SortCase{"higherOrderOnTop", 1, 0.0f, 0, 0.0f, kRed},
                                           SortCase{"lowerOrderBelow", 0, 0.0f, 1, 0.0f, kBlue},
                                           SortCase{"orderBeatsDepth", 1, 5.0f, 0, -5.0f, kRed},
                                           SortCase{"fartherDrawnFirst", 0, 1.0f, 0, 0.0f, kBlue},
                                           SortCase{"nearerOnTop", 0, -1.0f, 0, 2.0f, kRed},
                                           SortCase{"laterCreatedOnTop", 0, 0.0f, 0, 0.0f, kBlue}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererTest, OverlaysDrawOverTheSceneUntilRemoved) {
    spriteAt("Ball", Sprite::circle(100), kRed).setSortingOrder(1000);
    std::vector<int> calls;
    // The indices count from 0, so fill needs an empty batch when it starts and flushes it before
    // the next overlay runs. The two triangles share the diagonal from corner 0 to corner 2.
    auto fill = [](platform::Renderer& r, Color color) {
        const SDL_Color c = platform::Renderer::toSdl(color);
        const Vector2 a = r.screenToPixel({0.0f, 0.0f});
        const Vector2 b = r.screenToPixel({static_cast<float>(kWidth), static_cast<float>(kHeight)});
        auto& v = r.batchVertices();
        v.push_back({{a.x, a.y}, c, {0, 0}});
        v.push_back({{b.x, a.y}, c, {0, 0}});
        v.push_back({{b.x, b.y}, c, {0, 0}});
        v.push_back({{a.x, b.y}, c, {0, 0}});
        r.batchIndices().insert(r.batchIndices().end(), {0, 1, 2, 0, 2, 3});
        r.flush();
    };
    const int green = renderer().addOverlay([&](platform::Renderer& r) {
        calls.push_back(1);
        fill(r, kGreen);
    });
    // Declared ahead of the lambda, which captures it by reference: the id is filled in before the
    // first frame calls the overlay, and can then be used to remove it from within its own call.
    int blue = 0;
    blue = renderer().addOverlay([&](platform::Renderer& r) {
        calls.push_back(2);
        fill(r, kBlue);
        r.removeOverlay(blue);  // once only
    });
    // Overlays run in the order they were added, so blue covers green in the first frame. The
    // second has green alone and the third neither, which makes the calls 1, 2, 1.
    EXPECT_TRUE(sameColor(frame().getPixel(kWidth / 2, kHeight / 2), kBlue));
    EXPECT_TRUE(sameColor(frame().getPixel(kWidth / 2, kHeight / 2), kGreen));
    renderer().removeOverlay(green);
    EXPECT_TRUE(sameColor(frame().getPixel(kWidth / 2, kHeight / 2), kRed));
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
}

TEST_F(RendererTest, OffscreenSurfaceFollowsTheScreenSize) {
    spriteAt("Ball", Sprite::circle(100), kRed);
    // The size changes after the engine is set up, so the next frame needs a surface of another
    // size. The view stays 10 units high, which makes 9.6 pixels a unit.
    engine.setScreenSize(54, 96);
    const Texture shot = frame();
    EXPECT_EQ(shot.width(), 54);
    EXPECT_EQ(shot.height(), 96);
    EXPECT_TRUE(sameColor(shot.getPixel(27, 48), kRed));
    EXPECT_TRUE(sameColor(shot.getPixel(27 + 8, 48), kBackground));  // half a unit is 4.8 pixels now
}

TEST_F(RendererTest, RendersAreIdenticalFromFrameToFrame) {
    spriteAt("Ball", Sprite::circle(37), kRed, {0.31f, -0.17f, 0.0f}).transform().setRotation(0.3f);
    spriteAt("Box", Sprite::roundedBox(80, 40, 12.0f), {0.2f, 0.9f, 0.4f, 0.6f}, {-0.2f, 0.1f, 0.0f});
    const Texture a = frame();
    const Texture b = frame();
    EXPECT_TRUE(std::equal(a.pixels().begin(), a.pixels().end(), b.pixels().begin()));
}

TEST(RendererWindow, DrawsThroughAWindowRenderer) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("render test", 0, 0, 64, 128, SDL_WINDOW_HIDDEN);
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << SDL_GetError();
    }
    {
        // The inner scope ends the engine, and with it the renderer, before the window they draw
        // to is destroyed.
        testing_support::BareEngineDef def;
        def.width = 64;
        def.height = 128;
        testing_support::BareEngine bare(def);
        platform::Engine& engine = bare.engine();
        engine.setSubsystem(
            std::make_unique<platform::Renderer>(engine, platform::RendererDef{window, 0, 0}));
        ASSERT_TRUE(engine.renderer()->valid());
        GameObject& eye = engine.createObject("Camera");
        eye.setTag("MainCamera");
        eye.transform().setPosition({0.0f, 0.0f, -10.0f});
        eye.addComponent<platform::Camera>().setBackgroundColor(kBackground);
        GameObject& ball = engine.createObject("Ball");
        ball.addComponent<SpriteRenderer>().setSprite(Sprite::circle(100));
        engine.frame();
        // Read before present(): SDL leaves the contents of the back buffer undefined afterwards.
        const Texture shot = engine.renderer()->capture();
        engine.renderer()->present();
        EXPECT_EQ(shot.width(), 64);
        EXPECT_EQ(engine.renderer()->frameView().size(), 0u) << "a window has no frame to read in place";
        EXPECT_FALSE(engine.renderer()->blendFill({0, 0, 8, 8}, {0, 0, 0, 128})) << "SDL fills a window";
        EXPECT_TRUE(sameColor(shot.getPixel(32, 64), {1, 1, 1, 1}));
        EXPECT_TRUE(sameColor(shot.getPixel(1, 1), kBackground));
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
