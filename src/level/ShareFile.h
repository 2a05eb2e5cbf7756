// The share file: one JSON object holding a level, the input that wins it and the level checker's proof,
// for a player to pass a level and its solution on. It comes from outside, so it is read as strictly as a
// packaged level and within size limits; a bad file yields one error line naming the file, the field and the
// reason, and nothing else.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "level/LevelFile.h"
#include "platform/input/InputRecording.h"
#include "progress/PlayerLevelFiles.h"

struct ShareFile {
    static constexpr const char* kFormat = "inkfall-share";
    static constexpr int kVersion = 1;
    static constexpr const char* kExtension = ".inkfall";
    // What a player's level keeps, so any of them can be passed on.
    static constexpr std::size_t kMaxBytes = PlayerLevelFiles::kMaxBytes;
    static constexpr std::size_t kMaxSolutionLines = PlayerLevelFiles::kMaxSolutionLines;

    LevelData level;
    std::string levelText;                             // the "level" object as a level file of its own
    std::optional<platform::InputRecording> solution;  // always there in a share file
    std::string proof;                                 // the checker's result, one JSON object
};

// `fileName` only names the file in the error line ("SHARE: castle.inkfall: level.target: missing").
std::optional<ShareFile> parseShareFile(std::string_view text, std::string_view fileName);
// As parseShareFile without the line: `problem` tells what refused the file ("solution[3]: ...").
std::optional<ShareFile> readShareFile(std::string_view text, std::string& problem);
// The file's text, or nothing with `problem` when `levelText` is not a level file, `proof` not a result or
// the solution beyond the limit: a file this writes is one readShareFile takes.
std::optional<std::string> writeShareFile(std::string_view levelText,
                                          const platform::InputRecording& solution, std::string_view proof,
                                          std::string& problem);
// Named as a share file (by its extension), not as a level file.
bool isShareFileName(const std::filesystem::path& path);
// A share file, or by any other name a level file (then with no solution and no proof), read from disk within
// the share file's size limit; nothing with `problem` ("solution[3]: ...") when it cannot be read or is
// refused.
std::optional<ShareFile> readLevelOrShareFile(const std::filesystem::path& path, std::string& problem);
