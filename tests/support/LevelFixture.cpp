#include "support/LevelFixture.h"

#include <fstream>

namespace testing_support {

LevelFixture::LevelFixture() : folder_("inkfall-assets") {
    std::filesystem::create_directories(assets() / "levels");
}

void LevelFixture::writeLevel(int n, const std::string& json) const {
    std::ofstream(assets() / "levels" / ("Level_" + std::to_string(n) + ".json")) << json;
}

std::string LevelFixture::level(float cx, float cy, float tx, float ty, const std::string& hint) {
    std::string text = "{\"schemaVersion\": 1, \"character\": [" + std::to_string(cx) + ", " +
                       std::to_string(cy) + "], \"target\": [" + std::to_string(tx) + ", " +
                       std::to_string(ty) + "]";
    if (!hint.empty()) text += ", \"hint\": " + hint;
    return text + "}";
}

}  // namespace testing_support
