// Named resources packaged with the game ("levels/Level_3", "Audio/win"), looked up under one assets folder.
// Depends on platform/core and platform/store only; knows no file formats.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Subsystem.h"

namespace platform {

class Resources : public Subsystem {
public:
    explicit Resources(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }

    // The first existing file root/name + extension, trying the extensions in order ("" means the name as
    // is). A missing resource is empty without a log line; callers decide what that means. Names that could
    // leave the root (absolute, "..", backslashes, NUL) are refused with an error line.
    std::optional<std::filesystem::path> find(std::string_view name,
                                              std::initializer_list<std::string_view> extensions) const;
    std::optional<std::vector<std::uint8_t>> readBytes(
        std::string_view name, std::initializer_list<std::string_view> extensions) const;
    std::optional<std::string> readText(std::string_view name,
                                        std::initializer_list<std::string_view> extensions) const;

    // Where the assets are when nobody says: $INKFALL_ASSETS, else assets/ beside the executable, else the
    // installed ../share/inkfall/assets, else the source tree's assets folder.
    static std::filesystem::path defaultRoot(const char* argv0);

private:
    std::filesystem::path root_;
};

}  // namespace platform
