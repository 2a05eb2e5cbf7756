// Keyboard keys of the desktop window, handed to the screen that owns them.
#pragma once

union SDL_Event;

// True when the event was a key that a screen acted on.
bool handleDesktopKey(const SDL_Event& event);
