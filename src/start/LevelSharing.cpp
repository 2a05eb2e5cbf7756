/*
 * Turns one of the player's levels into a share file. The name is checked before it becomes part
 * of a path; then the level text, the proof and the winning input are read, joined into one text
 * and written under the data folder. Each step that fails ends the call through one helper, which
 * logs the reason and hands it to the caller for display.
 */
#include "start/LevelSharing.h"

#include "level/ShareFile.h"
#include "platform/app/Application.h"
#include "platform/store/Files.h"
#include "progress/Log.h"
#include "progress/PlayerLevelFiles.h"

namespace {

// Returns nullopt so that a caller can log, fill `problem` and leave in one statement. The log
// comes first because `reason` is moved from afterwards.
std::nullopt_t refuse(std::string& problem, std::string_view name, std::string reason) {
    Log::e("SHARE", std::string(name) + ": " + reason);
    problem = std::move(reason);
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> shareLevel(const platform::Application& app, std::string_view name,
                                                std::string& problem) {
    if (!PlayerLevelFiles::isName(name)) return refuse(problem, name, "There is no such level");
    const auto level = platform::files::readText(PlayerLevelFiles::levelPath(app, name), ShareFile::kMaxBytes);
    if (!level || level->size() > ShareFile::kMaxBytes)
        return refuse(problem, name, "The level cannot be read");
    // A share file carries the checker's result: a win alone proves no more than the one run.
    const auto proof = PlayerLevelFiles::proof(app, name);
    if (!proof) return refuse(problem, name, "Prove the level in the editor before sharing it");
    const auto solution = PlayerLevelFiles::solution(app, name);
    if (!solution) return refuse(problem, name, "The level's winning run is missing: prove it again");
    std::string why;
    const auto text = writeShareFile(*level, *solution, *proof, why);
    if (!text) return refuse(problem, name, "The level cannot be shared: " + why);
    const std::filesystem::path folder = std::filesystem::path(app.persistentDataPath()) / kSharedFolder;
    const std::filesystem::path file = folder / (std::string(name) + ShareFile::kExtension);
    // The order matters: the path check comes before anything is created on disk, and the folder
    // before the file in it.
    if (!app.writeStaysInData(file) || !platform::files::createDirectories(folder) ||
        !platform::files::writeAtomically(file, std::string_view(*text)))
        return refuse(problem, name, "Could not write " + file.string());
    Log::i("SHARE", std::string(name) + ": shared as " + file.string());
    return file;
}
