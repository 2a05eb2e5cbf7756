// --ui-dump: every active interface element at exit, as one JSON array, for scripts that find and press
// buttons the way a finger would.
#pragma once

#include <filesystem>
#include <string>

namespace platform {
class Engine;
}

// The array as text: name, path, kind, rect [x, y, w, h] in screen pixels (origin bottom left), then text,
// picture, interactable and handler where they apply.
std::string uiDump(platform::Engine& engine);
// False (with a message on stderr) when the file cannot be written.
bool writeUIDump(platform::Engine& engine, const std::filesystem::path& file);
