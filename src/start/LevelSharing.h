// Passing a player's level on: one share file with the level, the input that wins it and its proof.
// Depends on level/ (the share file) and progress/ (the player's level files).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Application;
}

// The folder of the data folder that share files are written to.
inline constexpr const char* kSharedFolder = "shared";

// Writes shared/NAME.inkfall in the data folder (level, solution, proof) and returns its path; nothing with
// `problem` (for the toast) when the level has no winning input yet or cannot be written.
std::optional<std::filesystem::path> shareLevel(const platform::Application& app, std::string_view name,
                                                std::string& problem);
