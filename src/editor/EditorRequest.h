// What the next Editor scene opens: a blank level, a packaged level as a template, one of the player's
// levels, or a level or share file. The scene takes the request when it is built; without one it goes on
// with the level it was editing (back from a test play), or a blank one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {
class Engine;
}

struct EditorRequest {
    enum class From { Blank, Packaged, PlayerLevel, File };
    From from = From::Blank;
    int level = 0;               // Packaged: a template, always saved as a new level of the player's own
    std::string name{};          // PlayerLevel
    std::filesystem::path file{};  // File: a level file or a share file
};

// Then load scene Scenes::kEditor ("Editor").
void requestEditor(platform::Engine& engine, EditorRequest request);
// The request made since the last Editor scene took one, taken away; nothing when there is none.
std::optional<EditorRequest> takeEditorRequest(platform::Engine& engine);
