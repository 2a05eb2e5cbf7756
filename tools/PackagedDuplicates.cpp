/*
 * Walks the level numbers upward from 1, reducing each level file to JSON and each picture to its
 * raw bytes. These serve as keys in two maps holding the level number that first had them, so a
 * lookup finds a repeat. A file that cannot be opened, or a level that is not a JSON object, adds
 * no line.
 */
#include "PackagedDuplicates.h"

#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

namespace {

std::optional<std::string> readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A level's content without its name; numbers compare by value, keys in any order.
std::optional<nlohmann::json> content(const std::filesystem::path& file) {
    const auto text = readBytes(file);
    if (!text) return std::nullopt;
    auto json = nlohmann::json::parse(*text, nullptr, false);
    // Failed parsing yields a discarded value, which is no object either; erasing by key would
    // throw on an array.
    if (!json.is_object()) return std::nullopt;
    json.erase("name");
    return json;
}

// Remembers the first level with this key; a later one with the same key is a repeat of it.
template <typename Key>
void report(std::map<Key, int>& seen, const Key& key, int level, const std::string& prefix,
            const std::string& suffix, const std::string& how, std::vector<std::string>& lines) {
    // An existing entry stays untouched: if 4, 9 and 12 match, both 9 and 12 are reported against
    // 4.
    const auto [first, fresh] = seen.emplace(key, level);
    if (fresh) return;
    lines.push_back(prefix + std::to_string(level) + suffix + " repeats " + prefix +
                    std::to_string(first->second) + suffix + how);
}

}  // namespace

std::vector<std::string> packagedDuplicates(const std::filesystem::path& assets, int levelCount) {
    std::vector<std::string> lines;
    std::map<nlohmann::json, int> levels;
    std::map<std::string, int> pictures;
    for (int n = 1; n <= levelCount; ++n) {
        const std::string number = std::to_string(n);
        if (auto level = content(assets / "levels" / ("Level_" + number + ".json")))
            report(levels, *level, n, "Level_", ".json", " apart from its name", lines);
        if (auto picture = readBytes(assets / "LevelScreenShots" / (number + ".png")))
            report(pictures, *picture, n, "LevelScreenShots/", ".png", "", lines);
    }
    return lines;
}
