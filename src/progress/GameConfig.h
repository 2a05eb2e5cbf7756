// The game's fixed tuning values: advertising and rating cadence, hint gating, chapter star requirements,
// and the store-page link. Depends on platform/core/Engine and platform/app only.
#pragma once

#include <string>

namespace platform {
class Engine;
}

struct GameConfig {
    // The advertisement level counter wraps to 0 once it exceeds this.
    static constexpr int Ad_level_interval = 3;
    // Levels up to and including this one get hints without a video.
    static constexpr int show_ad_min_level = 15;
    // The first rating prompt may open after winning this level.
    static constexpr int score_first = 15;
    // Three-star wins after which a later rating prompt may open.
    static constexpr int score_interval = 5;
    // Retries of one level after which the in-game hint button is highlighted.
    static constexpr int retry = 5;

    // The app's store page: the "appStoreUrlPrefix" of the packaged config/settings.json followed by the app
    // identifier. Empty (with an error line) when the setting cannot be read.
    static std::string GAME_APPSTORE_URL(platform::Engine& engine);

    // Stars, summed over every level of the game, needed to enter `chapter`; 0 for chapters outside 2..10.
    static int chapterStarRequirement(int chapter);
};
