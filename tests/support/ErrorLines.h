// Collects the log channel's error lines while in scope, so a test can check what was reported.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/LogChannel.h"

namespace testing_support {

class ErrorLines {
public:
    ErrorLines() {
        id_ = platform::log::addListener([this](const platform::log::Entry& entry) {
            if (entry.level == platform::log::Level::Error) lines.emplace_back(entry.line);
        });
    }
    ~ErrorLines() { platform::log::removeListener(id_); }
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;

    bool anyMentions(std::string_view text) const {
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> lines;

private:
    int id_ = 0;
};

}  // namespace testing_support
