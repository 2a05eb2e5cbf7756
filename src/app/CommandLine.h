// The game's command line: what to run (window or headless), where data lives, and what to write.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    std::filesystem::path dataDir;
    std::filesystem::path assets;
    int level = 0;  // 0: start from the boot scene
    bool headless = false;
    bool fullscreen = false;
    bool help = false;  // print the usage and stop
    bool version = false;
    long frames = -1;  // -1: until the window closes (headless: one frame)
    std::filesystem::path screenshot;
    std::filesystem::path input;
    std::filesystem::path record;
    // A level file or a share file to import into the player's levels and play; `watch` replays the share
    // file's solution.
    std::filesystem::path open;
    bool watch = false;
    // The level editor: on packaged level `editLevel` as a template, on `editFile` (a level or share
    // file), or on a blank level when neither is given.
    bool edit = false;
    int editLevel = 0;
    std::filesystem::path editFile;
    int width = 0;  // 0: the default size of the mode
    int height = 0;
    bool summary = false;
    std::filesystem::path uiDump;  // empty: no dump of the interface at exit
    std::filesystem::path frameTimes;  // empty: frames are not timed
    // The authoring run that photographs levels into the checkout's assets/LevelScreenShots.
    bool levelPictures = false;
    int firstPicture = 0;  // 0: the run's own range
    int lastPicture = 0;
};

// Empty with a message in `error` when the arguments are bad.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error);
const char* usage();
// "inkfall 1.2.3": the program and the project's version.
const char* versionLine();
