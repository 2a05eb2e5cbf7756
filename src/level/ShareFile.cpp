/*
 * Reads and writes the JSON form of a shared level, stopping at the first fault with a field and a
 * reason in `problem`. readShareFile checks size, syntax, field names, format and version before
 * it turns to the level, the solution and the proof, in that order. parseShareFile adds a log line
 * around it, and writeShareFile passes its own output back through it, so both directions obey one
 * set of rules. readLevelOrShareFile chooses between the share reader and the plain level reader
 * by the file's extension.
 */
#include "level/ShareFile.h"

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "platform/store/Files.h"
#include "progress/Log.h"

namespace {

// Ordered, so a level passed on keeps its fields in its author's order.
using Json = nlohmann::ordered_json;

// The nullopt result converts to whichever optional the caller returns, so one statement sets the
// problem and leaves. readProof returns bool and therefore follows the call with a comma and
// false.
std::nullopt_t refuse(std::string& problem, const std::string& field, const std::string& reason) {
    problem = field + ": " + reason;
    return std::nullopt;
}

std::nullopt_t tooLarge(std::string& problem) {
    // Shifting by 20 divides by 1048576, so 4194304 bytes would read as 4 MiB.
    return refuse(problem, "(file)", "larger than " + std::to_string(ShareFile::kMaxBytes >> 20) + " MiB");
}

bool oneOf(const std::string& key, std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        if (key == k) return true;
    return false;
}

// The checker's result line: what it measured, with the types it writes them in. Nothing here is trusted
// (the checker proves a shared file again); the proof is only kept to be shown and passed on.
bool readProof(const Json& proof, std::string& problem) {
    if (!proof.is_object()) return refuse(problem, "proof", "not an object"), false;
    // Only won, tapWins, seconds, ratio and stars are required and checked for type below; the
    // other names listed may be absent or hold any value.
    for (auto it = proof.begin(); it != proof.end(); ++it)
        if (!oneOf(it.key(), {"file", "level", "won", "seconds", "ratio", "stars", "tapWins", "ok", "why",
                              "tapWinsAt", "randomWins", "shiftWins"}))
            return refuse(problem, "proof." + it.key(), "unknown field"), false;
    for (const char* key : {"won", "tapWins"})
        if (!proof.contains(key) || !proof[key].is_boolean())
            return refuse(problem, std::string("proof.") + key, "not true or false"), false;
    for (const char* key : {"seconds", "ratio"})
        if (!proof.contains(key) || !proof[key].is_number())
            return refuse(problem, std::string("proof.") + key, "not a number"), false;
    const auto stars = proof.find("stars");
    // The integer test comes before the conversions, so "2" and 2.5 are refused without one; 0 and
    // 3 pass, 4 does not.
    if (stars == proof.end() || !stars->is_number_integer() || stars->get<std::int64_t>() < 0 ||
        stars->get<std::int64_t>() > 3)
        return refuse(problem, "proof.stars", "not a whole number from 0 to 3"), false;
    return true;
}

// The solution's lines are the recording's lines as objects, so the recording's own reader judges them.
std::optional<platform::InputRecording> readSolution(const Json& solution, std::string& problem) {
    if (!solution.is_array()) return refuse(problem, "solution", "not a list");
    if (solution.empty()) return refuse(problem, "solution", "empty");
    if (solution.size() > ShareFile::kMaxSolutionLines)
        return refuse(problem, "solution",
                      "longer than " + std::to_string(ShareFile::kMaxSolutionLines) + " lines");
    std::string lines;
    // dump without an indent puts each entry on one line and escapes newlines inside strings, so
    // the reader's line number leads back to the entry.
    for (const Json& line : solution) lines += line.dump() + "\n";
    int line = 0;
    std::string reason;
    auto recording = platform::InputRecording::read(lines, line, reason);
    if (!recording) return refuse(problem, "solution[" + std::to_string(line - 1) + "]", reason);
    return recording;
}

}  // namespace

std::optional<ShareFile> parseShareFile(std::string_view text, std::string_view fileName) {
    std::string problem;
    auto share = readShareFile(text, problem);
    if (!share) Log::e("SHARE", std::string(fileName) + ": " + problem);
    return share;
}

std::optional<ShareFile> readShareFile(std::string_view text, std::string& problem) {
    if (text.size() > ShareFile::kMaxBytes) return tooLarge(problem);
    // The false turns parse exceptions off; bad text gives a discarded value instead.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) return refuse(problem, "(file)", "not valid JSON");
    if (!root.is_object()) return refuse(problem, "(file)", "not an object");
    for (auto it = root.begin(); it != root.end(); ++it)
        if (!oneOf(it.key(), {"format", "version", "level", "solution", "proof"}))
            return refuse(problem, it.key(), "unknown field");
    // The lookups below use operator[] on a const object, which is undefined for a missing key, so
    // presence has to be settled here.
    for (const char* key : {"format", "version", "level", "solution", "proof"})
        if (!root.contains(key)) return refuse(problem, key, "missing");
    if (root["format"] != ShareFile::kFormat)
        return refuse(problem, "format", std::string("not ") + ShareFile::kFormat);
    if (!root["version"].is_number_integer() || root["version"].get<std::int64_t>() != ShareFile::kVersion)
        return refuse(problem, "version", "not " + std::to_string(ShareFile::kVersion));

    ShareFile share;
    const Json& level = root["level"];
    if (!level.is_object()) return refuse(problem, "level", "not an object");
    // The level is written out afresh with a two-space indent, so its spacing may differ from the
    // source. readLevelFile judges this same text, which keeps levelText and level in step.
    share.levelText = level.dump(2) + "\n";
    std::string levelProblem;
    auto data = readLevelFile(share.levelText, levelProblem);
    if (!data) {
        problem = "level." + levelProblem;
        return std::nullopt;
    }
    share.level = std::move(*data);
    auto solution = readSolution(root["solution"], problem);
    if (!solution) return std::nullopt;
    share.solution = std::move(*solution);
    if (!readProof(root["proof"], problem)) return std::nullopt;
    share.proof = root["proof"].dump();
    return share;
}

std::optional<std::string> writeShareFile(std::string_view levelText,
                                          const platform::InputRecording& solution, std::string_view proof,
                                          std::string& problem) {
    const Json level = Json::parse(levelText, nullptr, false);
    std::string levelProblem;
    // A parse failure skips readLevelFile and leaves levelProblem empty, which is how the next
    // line knows to give its fixed reason.
    if (level.is_discarded() || !readLevelFile(levelText, levelProblem))
        return refuse(problem, "level", levelProblem.empty() ? "not valid JSON" : levelProblem);
    Json root;
    root["format"] = ShareFile::kFormat;
    root["version"] = ShareFile::kVersion;
    root["level"] = level;
    // Set explicitly, so an empty recording is written as [] and not as null.
    root["solution"] = Json::array();
    const std::string lines = solution.text();
    for (std::size_t at = 0; at < lines.size();) {
        const std::size_t end = lines.find('\n', at);
        root["solution"].push_back(Json::parse(lines.substr(at, end - at)));
        at = end + 1;
    }
    // A proof that does not parse is dumped as text that is not JSON, so the read-back below
    // refuses the result.
    root["proof"] = Json::parse(proof, nullptr, false);
    std::string text = root.dump(2) + "\n";
    // Also catches an empty or overlong solution and a text that the indenting has pushed past the
    // size limit.
    if (!readShareFile(text, problem)) return std::nullopt;
    return text;
}

// The match is exact: "castle.inkfall" is a share file, "castle.INKFALL" is not.
bool isShareFileName(const std::filesystem::path& path) { return path.extension() == ShareFile::kExtension; }

std::optional<ShareFile> readLevelOrShareFile(const std::filesystem::path& path, std::string& problem) {
    const auto text = platform::files::readText(path, ShareFile::kMaxBytes);
    if (!text) return refuse(problem, "(file)", "cannot be read");
    if (isShareFileName(path)) return readShareFile(*text, problem);
    // readShareFile makes this check itself, so only a plain level file needs it here.
    if (text->size() > ShareFile::kMaxBytes) return tooLarge(problem);
    ShareFile level;
    auto data = readLevelFile(*text, problem);
    if (!data) return std::nullopt;
    level.level = std::move(*data);
    // Kept exactly as read, unlike the rewritten text of a share file.
    level.levelText = *text;
    return level;
}
