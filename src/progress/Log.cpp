/*
 * Passes each line to the engine console while needPrintToConsole is set.
 */
#include "progress/Log.h"

#include "platform/core/Console.h"

void Log::i(std::string_view str) {
    if (needPrintToConsole) platform::console::info(str);
}

void Log::e(std::string_view str) {
    if (needPrintToConsole) platform::console::error(str);
}
