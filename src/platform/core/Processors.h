// How many processors this process may run on: its affinity mask, not the machine's count, so work split
// over threads never oversubscribes a process pinned to a few cores.
// Engine layer: knows nothing of the game.
#pragma once

namespace platform {

// At least 1; 1 in a build that cannot start threads.
int usableProcessors();

}  // namespace platform
