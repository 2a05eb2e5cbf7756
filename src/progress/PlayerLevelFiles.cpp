/*
 * Turns a level name into paths inside the levels folder and reads, writes and removes the files
 * there. A path is built by fileOf, which answers a refused name with an empty path; readBounded,
 * write and remove take an empty path as failure, so the public functions need no name check of
 * their own. Nothing is cached: each call goes to the disk again, and the names listing is rebuilt
 * from the directory.
 */
#include "progress/PlayerLevelFiles.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/app/Application.h"
#include "platform/store/Files.h"
#include "progress/GameDataManager.h"
#include "progress/Log.h"

namespace PlayerLevelFiles {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLongestName = 64;
constexpr const char* kLevel = ".json";
constexpr const char* kPicture = ".png";
constexpr const char* kProof = ".proof.json";
constexpr const char* kSolution = ".solution.jsonl";

// The cast matters: std::isalnum is undefined for a negative char, which bytes above 127 can be.
// Dots and slashes fail here, which keeps a name from climbing out of the folder or posing as
// another suffix.
bool allowed(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-' || c == '_'; }

fs::path folder(const platform::Application& app) {
    return fs::path(app.persistentDataPath()) / GameDataManager::PLAYER_LEVEL_FOLDER;
}

fs::path fileOf(const platform::Application& app, std::string_view name, const char* suffix) {
    if (!isName(name)) {
        Log::e("MYLEVELS", "\"" + std::string(name) + "\" is not a player's level name");
        return {};
    }
    return folder(app) / (std::string(name) + suffix);
}

// Null text when the file is absent, unreadable or over the limit; only the last two are logged.
std::optional<std::string> readBounded(const fs::path& file) {
    // An absent file is the normal state of an unproven level, so it gives nothing without a log
    // line.
    if (file.empty() || !platform::files::exists(file)) return std::nullopt;
    auto text = platform::files::readText(file, kMaxBytes);
    if (!text) {
        Log::e("MYLEVELS", file.string() + ": cannot be read");
        return std::nullopt;
    }
    // A text of exactly kMaxBytes still passes. The shift by 20 turns bytes into MiB for the
    // message: 4194304 gives 4.
    if (text->size() > kMaxBytes) {
        Log::e("MYLEVELS", file.string() + ": larger than " + std::to_string(kMaxBytes >> 20) + " MiB");
        return std::nullopt;
    }
    return text;
}

bool write(const platform::Application& app, const fs::path& file, std::string_view text) {
    if (file.empty() || !app.writeStaysInData(file)) return false;
    // The folder comes first, since the very first level is stored before any levels folder
    // exists.
    if (platform::files::createDirectories(file.parent_path()) && platform::files::writeAtomically(file, text))
        return true;
    Log::e("MYLEVELS", file.string() + ": cannot be written");
    return false;
}

bool remove(const platform::Application& app, const fs::path& file) {
    if (file.empty() || !app.writeStaysInData(file)) return false;
    std::error_code error;
    // Removing a file that is not there sets no error, so it counts as success. clearProof relies
    // on this to go on to the solution when there was no proof.
    fs::remove(file, error);
    if (!error) return true;
    Log::e("MYLEVELS", file.string() + ": cannot be removed: " + error.message());
    return false;
}

// A one-line JSON object, or nothing.
std::optional<std::string> proofObject(std::string_view text) {
    // With exceptions off, malformed text comes back as a discarded value instead of throwing.
    // dump() without an indent then puts the object on one line, however the input was laid out.
    const nlohmann::json proof = nlohmann::json::parse(text, nullptr, false);
    if (proof.is_discarded() || !proof.is_object()) return std::nullopt;
    return proof.dump();
}

// Strictly less, because the screen header takes a line too: 35999 events and the header make the
// 36000 allowed.
bool withinLimit(const platform::InputRecording& r) { return r.events().size() < kMaxSolutionLines; }

}  // namespace

std::string nameFor(std::string_view wanted) {
    std::string name;
    for (const char c : wanted)
        if (name.size() < kLongestName && allowed(c)) name += c;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    while (!name.empty() && name.front() == ' ') name.erase(0, 1);
    return name.empty() ? "level" : name;
}

// Works because nameFor leaves its own results unchanged. "a " is refused, since nameFor would
// trim it to "a".
bool isName(std::string_view name) { return !name.empty() && nameFor(name) == name; }

std::vector<std::string> names(const platform::Application& app) {
    std::vector<std::string> found;
    std::error_code error;
    const fs::path levels = folder(app);
    if (!platform::files::isDirectory(levels)) return found;
    // A failure while listing ends the loop, is logged below, and the names found so far are still
    // returned.
    for (fs::directory_iterator it(levels, error), end; !error && it != end; it.increment(error)) {
        const fs::path& file = it->path();
        // The proof's ".proof.json" leaves a stem with a dot, which no name has.
        const std::string stem = file.stem().string();
        if (file.extension() != kLevel || !isName(stem)) continue;
        // A separate error code, so one entry that cannot be examined is skipped without ending
        // the listing. is_regular_file follows links, hence the extra symlink test.
        std::error_code kind;
        if (!it->is_regular_file(kind) || it->is_symlink(kind)) continue;
        found.push_back(stem);
    }
    if (error) Log::e("MYLEVELS", levels.string() + ": cannot be listed: " + error.message());
    std::sort(found.begin(), found.end());
    return found;
}

fs::path levelPath(const platform::Application& app, std::string_view name) {
    return fileOf(app, name, kLevel);
}

fs::path picturePath(const platform::Application& app, std::string_view name) {
    return fileOf(app, name, kPicture);
}

std::optional<std::string> proof(const platform::Application& app, std::string_view name) {
    const fs::path file = fileOf(app, name, kProof);
    const auto text = readBounded(file);
    if (!text) return std::nullopt;
    auto line = proofObject(*text);
    if (!line) Log::e("MYLEVELS", file.string() + ": not a proof, the level counts as unproven");
    return line;
}

bool storeProof(const platform::Application& app, std::string_view name, std::string_view proofLine,
                const platform::InputRecording& solution) {
    // Checked before anything is written, so a malformed proof leaves the files on disk as they
    // were.
    const auto line = proofObject(proofLine);
    if (!line) {
        Log::e("MYLEVELS", std::string(name) + ": the proof is no JSON object, not kept");
        return false;
    }
    // The && stops at the first failure: when the run is refused or cannot be written, the new
    // proof is not written either.
    return storeSolution(app, name, solution) && write(app, fileOf(app, name, kProof), *line + "\n");
}

bool clearProof(const platform::Application& app, std::string_view name) {
    // The proof first: a run without its proof is only a player's win, never a false claim.
    return remove(app, fileOf(app, name, kProof)) && remove(app, fileOf(app, name, kSolution));
}

std::optional<platform::InputRecording> solution(const platform::Application& app, std::string_view name) {
    const fs::path file = fileOf(app, name, kSolution);
    const auto text = readBounded(file);
    if (!text) return std::nullopt;
    auto recording = platform::InputRecording::parse(*text, file.string());
    // The byte limit does not bound the lines: many short events can fit in 4 MiB and still exceed
    // the count.
    if (recording && !withinLimit(*recording)) {
        Log::e("MYLEVELS", file.string() + ": longer than " + std::to_string(kMaxSolutionLines) + " lines");
        return std::nullopt;
    }
    return recording;
}

bool storeSolution(const platform::Application& app, std::string_view name, const platform::InputRecording& r) {
    // Refused before writing, so a run that is too long leaves the earlier solution in place.
    if (!withinLimit(r)) {
        Log::e("MYLEVELS", std::string(name) + ": the run is longer than " + std::to_string(kMaxSolutionLines) +
                               " lines, not kept");
        return false;
    }
    return write(app, fileOf(app, name, kSolution), r.text());
}

}  // namespace PlayerLevelFiles
