// What the data folder keeps of each player's level, in levels/: NAME.json (the level file, written by
// GameDataManager::storePlayerLevel, which makes NAME), NAME.png (its picture), NAME.proof.json (the proof's
// result line; absent while unproven) and NAME.solution.jsonl (an input recording that wins it: the proof's
// run, replaced by the player's own win with less ink). Failures log and return false / nothing.
// Writes stay in the data folder: a symbolic link planted there is refused, never followed. Reads are bounded
// by a share file's limits, so whatever is kept can be passed on. Depends on the engine (app, store, input).
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputRecording.h"

namespace platform {
class Application;
}

namespace PlayerLevelFiles {

// A share file's limits too (ShareFile takes them from here, the floor below it), so whatever is kept can be
// passed on. A level with its checker solution takes some tens of kilobytes; this leaves room for a long game.
inline constexpr std::size_t kMaxBytes = 4u << 20;
// Ten minutes of play with an event on every frame at 60 frames a second: the screen header and the events.
inline constexpr std::size_t kMaxSolutionLines = 36000;

// The name a level is kept by: `wanted`'s letters, digits, spaces, '-' and '_', at most 64, trimmed;
// "level" when nothing is left. A name from outside never makes a path of its own.
std::string nameFor(std::string_view wanted);
// Whether `name` is one nameFor makes; the functions below refuse (log) any other.
bool isName(std::string_view name);

std::vector<std::string> names(const platform::Application& app);  // sorted
// Empty for a name nameFor never makes.
std::filesystem::path levelPath(const platform::Application& app, std::string_view name);
std::filesystem::path picturePath(const platform::Application& app, std::string_view name);
std::optional<std::string> proof(const platform::Application& app, std::string_view name);  // nothing: unproven
// The solution first, then the proof: a proof on disk always has its run beside it.
bool storeProof(const platform::Application& app, std::string_view name, std::string_view proofLine,
                const platform::InputRecording& solution);
// A changed level is unproven again, and the old run need not win it: both go.
bool clearProof(const platform::Application& app, std::string_view name);
std::optional<platform::InputRecording> solution(const platform::Application& app, std::string_view name);
bool storeSolution(const platform::Application& app, std::string_view name, const platform::InputRecording& r);

}  // namespace PlayerLevelFiles
