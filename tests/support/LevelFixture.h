// A private assets folder for tests: level files written on the spot, plus a copy of the source tree's
// clips (the audio manager starts the music in every scene), so a test can shape exactly the level it needs.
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
    // A minimal valid level: character at (cx, cy), target at (tx, ty), `hint` as the hint object text.
    static std::string level(float cx, float cy, float tx, float ty, const std::string& hint = "");

private:
    std::filesystem::path root_;
};

}  // namespace testing_support
