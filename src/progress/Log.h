// The game's logging facade: information and error lines on the engine's log channel, untagged or under a
// tag that names the part of the game ("LEVEL", "PROGRESS"). Depends on platform/core/LogChannel only.
#pragma once

#include <string_view>

struct Log {
    static constexpr bool needPrintToConsole = true;

    static void i(std::string_view str);
    static void e(std::string_view str);
    // Printed as "TAG: text".
    static void i(std::string_view tag, std::string_view text);
    static void e(std::string_view tag, std::string_view text);
};
