#include "app/DesktopWindow.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Engine.h"

namespace {

// Room left for the desktop's panels and the window's frame.
constexpr double kDesktopShare = 0.9;
// The window's size before it went full screen (the game has one window).
SDL_Point gWindowed{0, 0};

}  // namespace

void fitToDesktop(int& width, int& height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
    // The tighter side sets one scale for both, capped at 1 so the window never grows: 540x960
    // with 800 usable pixels of height gives 720 / 960 = 0.75, so 405x720.
    const double scale = std::min({1.0, usable.w * kDesktopShare / width, usable.h * kDesktopShare / height});
    width = std::max(kWindowMinimum, static_cast<int>(width * scale));
    height = std::max(kWindowMinimum, static_cast<int>(height * scale));
}

// Leaving full screen, the window gets back the size it had: left to itself, a window system without a
// manager (Xvfb, the dummy driver) keeps it at the desktop's size.
void toggleFullscreen(SDL_Window* window) {
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!full) {
        SDL_GetWindowSize(window, &gWindowed.x, &gWindowed.y);
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(window, 0);
    if (gWindowed.x > 0 && gWindowed.y > 0) SDL_SetWindowSize(window, gWindowed.x, gWindowed.y);
}

void followWindowSize(platform::Engine& engine, SDL_Window* window) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // A size of zero is not passed on; the engine keeps its last one.
    if (width > 0 && height > 0) engine.setScreenSize(width, height);
}
