// Finds packaged levels that repeat one another: the same level file apart from its name, or the same
// packaged picture. The level checker fails on either, so a copied level cannot pass for a new one.
// Reads files only; knows nothing of the play scene.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// One line per repeat, in level order: "Level_9.json repeats Level_4.json apart from its name",
// "LevelScreenShots/9.png repeats LevelScreenShots/4.png".
std::vector<std::string> packagedDuplicates(const std::filesystem::path& assets, int levelCount);
