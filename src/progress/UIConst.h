// Constants the start scene, the play screen and the picture saving share.
// Plain values: depends on nothing.
#pragma once

struct UIConst {
    static constexpr int LEVEL_PER_CHAPTER = 10;
    static constexpr int CHAPTER_COUNT = 10;
    // Preference keys of the start scene's navigation.
    static constexpr const char* CURRENT_CHAPTER_INDEX = "CurrentChapterIndex";
    static constexpr const char* LOAD_STARTSCENE_MODE = "LoadStartSceneMode";
    // The mode a player's level leaves: the start scene opens on "My levels".
    static constexpr int MY_LEVELS_MODE = 3;
    // Saved level pictures live here, under the persistent data folder (leading and trailing slash included).
    static constexpr const char* SCREENSHOTFOLDER = "/screenshot/";
    // The strip at the bottom of the play screen kept for the banner, in reference canvas units: the
    // banner's 150 and a margin that keeps the edge's frame in sight above it.
    static constexpr float BANNER_STRIP = 190.0f;
};
