// For checks that run the real programs (the game, the level checker) as a script would: a command's
// output, and a file's text.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace testing_support {

// Runs `command` through the shell; its standard output, or nullopt when it fails.
std::optional<std::string> runProgram(const std::string& command);
std::string readText(const std::filesystem::path& file);

}  // namespace testing_support
