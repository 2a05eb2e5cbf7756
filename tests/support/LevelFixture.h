// A private assets folder for tests: level files written on the spot, plus copies of what the
// source tree's assets hold, so a test can shape exactly the level it needs.
#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

class LevelFixture {
public:
    LevelFixture();
    ~LevelFixture();
    const std::filesystem::path& assets() const { return root_; }
    // Writes assets/levels/Level_<n>.json with `json` as its text.
    void writeLevel(int n, const std::string& json) const;
    // Copies a folder of the source tree's assets ("Audio") into this one.
    void copyFromSource(const std::string& folder) const;
    // A minimal valid level: character at (cx, cy), target at (tx, ty), `hint` as the hint object text.
    static std::string level(float cx, float cy, float tx, float ty, const std::string& hint = "");

private:
    std::filesystem::path root_;
};

}  // namespace testing_support
