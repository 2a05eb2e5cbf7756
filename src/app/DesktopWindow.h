// The game's window on a desktop: its first size, full screen on and off, and the engine's screen kept
// equal to the window's inside, so every subsystem hears of a resize (Subsystem::onScreenSizeChanged).
#pragma once

struct SDL_Window;

namespace platform {
class Engine;
}

// The smallest window the game accepts, on either side.
inline constexpr int kWindowMinimum = 240;

// Shrinks a default window size, keeping its shape, until it fits the desktop it opens on.
void fitToDesktop(int& width, int& height);
// Full screen at the desktop's resolution, or back to the window it was.
void toggleFullscreen(SDL_Window* window);
// Whatever changed the window's size (a drag, full screen), the engine takes it.
void followWindowSize(platform::Engine& engine, SDL_Window* window);
