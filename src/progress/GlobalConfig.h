// Layout and tutorial switches read by several screens; nothing in the game turns them on.
// Plain values: depends on nothing.
#pragma once

struct GlobalConfig {
    // Tall displays with a notch: screens shift their top bars and the level framing.
    static inline bool IS_IPHONEX = false;
    // Show the hint path at the start of every level.
    static inline bool NEED_SHOW_TUTORRIAL = false;
};
