// Whether this build can start threads. A browser build without shared memory cannot (pages served without
// cross-origin isolation have none); the engine's background work then runs on the main loop instead.
// Engine layer: depends on nothing.
#pragma once

namespace platform {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHaveThreads = false;
#else
inline constexpr bool kHaveThreads = true;
#endif

}  // namespace platform
