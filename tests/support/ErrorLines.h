// Collects the console's error lines while in scope, so a test can check what was reported.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Console.h"

namespace testing_support {

class ErrorLines {
public:
    ErrorLines() {
        id_ = platform::console::addListener([this](platform::console::Level level, std::string_view line) {
            if (level == platform::console::Level::Error) lines.emplace_back(line);
        });
    }
    ~ErrorLines() { platform::console::removeListener(id_); }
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
