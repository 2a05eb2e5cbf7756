/*
 * Builds a throwaway assets folder with copied audio and config and an empty levels folder, which
 * tests fill with generated JSON before loading a level.
 */
#include "support/LevelFixture.h"

#include <unistd.h>

#include <atomic>
#include <fstream>

namespace testing_support {

LevelFixture::LevelFixture() {
    static std::atomic<int> counter{0};
    root_ = std::filesystem::temp_directory_path() /
            ("inkfall-assets-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // Clears what an earlier process with the same id may have left behind.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "levels");
    // Without the recursive option only the files directly inside each folder are copied, not its
    // subfolders.
    std::filesystem::copy(std::filesystem::path(INKFALL_SOURCE_ASSETS) / "Audio", root_ / "Audio");
    std::filesystem::copy(std::filesystem::path(INKFALL_SOURCE_ASSETS) / "config", root_ / "config");
}

LevelFixture::~LevelFixture() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void LevelFixture::writeLevel(int n, const std::string& json) const {
    std::ofstream(root_ / "levels" / ("Level_" + std::to_string(n) + ".json")) << json;
}

std::string LevelFixture::level(float cx, float cy, float tx, float ty, const std::string& hint) {
    std::string text = "{\"schemaVersion\": 1, \"character\": [" + std::to_string(cx) + ", " +
                       std::to_string(cy) + "], \"target\": [" + std::to_string(tx) + ", " +
                       std::to_string(ty) + "]";
    // The hint goes in unquoted, so it must itself be valid JSON; an empty one leaves the field
    // out.
    if (!hint.empty()) text += ", \"hint\": " + hint;
    return text + "}";
}

}  // namespace testing_support
