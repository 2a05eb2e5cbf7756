// Desktop keys on the play screen, as a player of a desktop game expects them: Back (Esc) closes an open
// menu or else goes home, Restart (R) restarts, Next (Enter, N) moves on from the win dialog and retries
// from the fail dialog.
#pragma once

enum class PlayKey { Back, Restart, Next };

// Acts on the current play screen; false when the key means nothing there (no play screen, or Next
// without a result dialog).
bool handlePlayKey(PlayKey key);
