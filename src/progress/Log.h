// The game's logging facade: information and error lines on the engine console.
// Depends on platform/core/Console only.
#pragma once

#include <string_view>

struct Log {
    static constexpr bool needPrintToConsole = true;

    static void i(std::string_view str);
    static void e(std::string_view str);
};
