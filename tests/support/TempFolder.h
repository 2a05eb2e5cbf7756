// A fresh, empty folder under the system's temporary folder, unique to this process and call, removed
// with everything in it when the object goes.
#pragma once

#include <filesystem>
#include <string_view>

namespace testing_support {

class TempFolder {
public:
    explicit TempFolder(std::string_view stem = "inkfall-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }

private:
    std::filesystem::path path_;
};

}  // namespace testing_support
