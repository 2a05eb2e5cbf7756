// The desktop window through SDL's dummy video driver: a resize or a switch to full screen reaches the
// engine and its subsystems, and the default window fits the desktop in its own shape.
#include <SDL.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/DesktopWindow.h"
#include "platform/core/Engine.h"
#include "platform/core/Subsystem.h"
#include "support/BareEngine.h"

namespace {

class SizeProbe : public platform::Subsystem {
public:
    std::vector<std::pair<int, int>> heard;
    void onScreenSizeChanged(int width, int height) override { heard.emplace_back(width, height); }
};

class DesktopWindow : public testing::Test {
protected:
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
        window = SDL_CreateWindow("test", 0, 0, 270, 480, SDL_WINDOW_RESIZABLE);
        if (!window) GTEST_SKIP() << SDL_GetError();
        SDL_GetDesktopDisplayMode(0, &desktop);
    }
    void TearDown() override {
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    static testing_support::BareEngineDef portrait() {
        testing_support::BareEngineDef def;
        def.width = 270;
        def.height = 480;
        def.headless = false;
        return def;
    }

    SDL_Window* window = nullptr;
    SDL_DisplayMode desktop{};
    testing_support::BareEngine bare{portrait()};
    platform::Engine& engine = bare.engine();
    SizeProbe& probe = engine.addSubsystem<SizeProbe>();
};

TEST_F(DesktopWindow, AResizeReachesTheEngineAndItsSubsystems) {
    followWindowSize(engine, window);
    EXPECT_TRUE(probe.heard.empty()) << "an unchanged window is no news";
    SDL_SetWindowSize(window, 400, 300);
    followWindowSize(engine, window);
    EXPECT_EQ(engine.screenWidth(), 400);
    EXPECT_EQ(engine.screenHeight(), 300);
    EXPECT_EQ(probe.heard, (std::vector<std::pair<int, int>>{{400, 300}}));
}

TEST_F(DesktopWindow, FullScreenTakesTheDesktopAndTogglesBack) {
    toggleFullscreen(window);
    ASSERT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
    followWindowSize(engine, window);
    EXPECT_EQ(engine.screenWidth(), desktop.w);
    EXPECT_EQ(engine.screenHeight(), desktop.h);
    toggleFullscreen(window);
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
    // Back on the desktop the window takes its own size again, even where the window system would keep
    // the full one (the dummy driver, Xvfb), and the engine with it.
    followWindowSize(engine, window);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    EXPECT_EQ(width, 270);
    EXPECT_EQ(height, 480);
    EXPECT_EQ(engine.screenWidth(), 270);
    EXPECT_EQ(engine.screenHeight(), 480);
}

TEST_F(DesktopWindow, TheDefaultWindowFitsTheDesktopInItsShape) {
    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    int width = usable.w * 2;
    int height = usable.h * 4;
    fitToDesktop(width, height);
    EXPECT_LE(width, usable.w);
    EXPECT_LE(height, usable.h);
    EXPECT_NEAR(static_cast<double>(height) / width, 2.0 * usable.h / usable.w, 0.01);
    int small = kWindowMinimum + 10;
    int tall = kWindowMinimum + 20;
    fitToDesktop(small, tall);
    EXPECT_EQ(small, kWindowMinimum + 10) << "a window that fits keeps its size";
    EXPECT_EQ(tall, kWindowMinimum + 20);
}

}  // namespace
