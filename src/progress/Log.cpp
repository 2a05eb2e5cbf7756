/*
 * Forwards to the engine's log channel; the untagged overloads pass an empty tag, so one switch
 * silences all four.
 */
#include "progress/Log.h"

#include "platform/core/LogChannel.h"

void Log::i(std::string_view str) { i({}, str); }

void Log::e(std::string_view str) { e({}, str); }

void Log::i(std::string_view tag, std::string_view text) {
    if (needPrintToConsole) platform::log::info(tag, text);
}

void Log::e(std::string_view tag, std::string_view text) {
    if (needPrintToConsole) platform::log::error(tag, text);
}
