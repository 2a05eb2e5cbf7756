/*
 * Keeps typed preferences in memory and saves them to one JSON file that other processes may
 * change too. A change goes into values_ and pending_; a save locks, reads the file again, applies
 * only the pending changes and replaces it, so copies of the game keep each other's keys. With a
 * WriteQueue that work is a queued job, and changes that fail wait in Outcomes, under its mutex,
 * for the next save to take back. An unusable file is renamed aside, while one from a newer
 * version detaches the store, which then saves nothing.
 */
#include "platform/store/PreferenceStore.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/LogChannel.h"
#include "platform/store/FileLock.h"
#include "platform/store/Files.h"
#include "platform/store/WriteQueue.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Written to each file and the highest version read: 2 counts as newer and is left alone, while 0
// or no version makes the file unreadable.
constexpr int kVersion = 1;
// JSON has no literal for these, so they are written as strings.
constexpr const char* kNaN = "NaN";
constexpr const char* kInfinity = "Infinity";
constexpr const char* kMinusInfinity = "-Infinity";

bool sameValue(const auto& a, const auto& b) {
    using A = std::decay_t<decltype(a)>;
    using B = std::decay_t<decltype(b)>;
    if constexpr (!std::is_same_v<A, B>) {
        return false;
    } else if constexpr (std::is_same_v<A, float>) {
        return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    } else {
        return a == b;
    }
}

Json floatToJson(float value) {
    // As a number the library would write it as null, which floatFromJson() refuses, and the value
    // would be lost on the next start.
    if (std::isnan(value)) return kNaN;
    if (std::isinf(value)) return value > 0 ? kInfinity : kMinusInfinity;
    // Every float is exactly a double, and the double is written with enough digits to read back the same.
    return static_cast<double>(value);
}

std::optional<float> floatFromJson(const Json& json) {
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        if (text == kNaN) return std::numeric_limits<float>::quiet_NaN();
        if (text == kInfinity) return std::numeric_limits<float>::infinity();
        if (text == kMinusInfinity) return -std::numeric_limits<float>::infinity();
        return std::nullopt;
    }
    if (!json.is_number()) return std::nullopt;
    double value = json.get<double>();
    // Refuses rather than converts: 1e39 is a valid double but beyond the largest float, about
    // 3.4e38. Whole numbers such as 3 are accepted as floats.
    if (std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(value);
}

std::optional<int> intFromJson(const Json& json) {
    // The parser keeps non-negative whole numbers as unsigned and negative ones as signed, so each
    // needs its own range test. 2147483647 passes, 2147483648 does not, and 1.0 is refused because
    // it is a floating-point number.
    if (json.is_number_unsigned()) {
        auto value = json.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(value);
    }
    if (!json.is_number_integer()) return std::nullopt;
    auto value = json.get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

// Writing JSON needs valid UTF-8; cleaning the text here keeps memory and file in agreement.
std::string validUtf8(std::string text) {
    // The first dump only tests the text, as it throws on invalid UTF-8. In that case the text is
    // written with replacement characters and parsed back, which takes the quotes and escapes off
    // again.
    try {
        (void)Json(text).dump();
        return text;
    } catch (const Json::exception&) {
        auto replaced = Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
        return Json::parse(replaced).get<std::string>();
    }
}

using Values = std::map<std::string, std::variant<int, float, std::string>, std::less<>>;

// What a store file held: unreadable as a whole, written by a newer version, or read with the values that
// have the wrong shape left out (each named in `problems`).
struct Parsed {
    enum class Kind { Missing, Unreadable, TooLarge, Link, Newer, Read };
    // The default matters: parseStore() and readStore() return an untouched Parsed when the
    // content makes no sense.
    Kind kind = Kind::Unreadable;
    int version = 0;
    Values values;
    std::vector<std::string> problems;
};

// Reads one typed section into values; a value of the wrong shape, or a key already read in another
// section, is left out and named.
template <typename Convert>
void readSection(const Json& root, const char* section, const char* typeName, Parsed& parsed,
                 Convert convert) {
    auto it = root.find(section);
    // A missing section is no problem, just one with no values.
    if (it == root.end()) return;
    if (!it->is_object()) {
        parsed.problems.push_back(std::string(section) + ": not an object");
        return;
    }
    for (const auto& [key, json] : it->items()) {
        const std::string field = std::string(section) + "." + key;
        auto value = convert(json);
        if (!value)
            parsed.problems.push_back(field + ": not " + typeName);
        else if (!parsed.values.emplace(key, *value).second)
            parsed.problems.push_back(field + ": the key is in an earlier section too");
    }
}

Parsed parseStore(const std::string& text) {
    Parsed parsed;
    // With exceptions turned off, bad JSON comes back as a discarded value instead of a throw.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return parsed;
    auto version = root.find("version");
    const std::optional<int> number = version == root.end() ? std::nullopt : intFromJson(*version);
    if (!number || *number < 1) return parsed;
    parsed.version = *number;
    // Decided before any section is read, so values of a newer format never get into the store.
    if (*number > kVersion) {
        parsed.kind = Parsed::Kind::Newer;
        return parsed;
    }
    parsed.kind = Parsed::Kind::Read;
    auto stringFromJson = [](const Json& json) -> std::optional<std::string> {
        if (!json.is_string()) return std::nullopt;
        return json.get<std::string>();
    };
    // The order of these three calls settles a key found twice: with "a" in both ints and floats,
    // the int is kept and "floats.a" is named as a problem.
    readSection(root, "ints", "an int", parsed, intFromJson);
    readSection(root, "floats", "a float", parsed, floatFromJson);
    readSection(root, "strings", "a text", parsed, stringFromJson);
    return parsed;
}

// What the file holds now. A link is not followed: the store's writes replace it, so reading through it
// would take in values from outside the data folder.
Parsed readStore(const fs::path& file) {
    const auto only = [](Parsed::Kind kind) {
        Parsed parsed;
        parsed.kind = kind;
        return parsed;
    };
    std::error_code ec;
    // Looks at the link itself; a plain status() would describe its target and the link test below
    // could not succeed.
    const fs::file_status status = fs::symlink_status(file, ec);
    if (!fs::exists(status)) return only(Parsed::Kind::Missing);
    if (fs::is_symlink(status)) return only(Parsed::Kind::Link);
    const auto text = files::readText(file, PreferenceStore::kMaxFileBytes);
    if (!text) return {};
    // The read stops one byte past the limit, so a longer text is enough to know that the file is
    // too large.
    if (text->size() > PreferenceStore::kMaxFileBytes) return only(Parsed::Kind::TooLarge);
    return parseStore(*text);
}

// Rounds down to whole units of 1048576 bytes: 1572864 gives "1 MB".
std::string megabytes(std::size_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

// Sorts each value into the section of its type, since a variant holds just one, and writes all
// three sections even when empty. readSection() relies on this split to get the types back.
std::string serialize(const Values& values) {
    Json ints = Json::object();
    Json floats = Json::object();
    Json strings = Json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) ints[key] = *i;
        if (const float* f = std::get_if<float>(&value)) floats[key] = floatToJson(*f);
        if (const std::string* s = std::get_if<std::string>(&value)) strings[key] = *s;
    }
    Json root = {{"version", kVersion}, {"ints", ints}, {"floats", floats}, {"strings", strings}};
    // Keys do not go through validUtf8(), so the replace handler is what keeps a key with invalid
    // bytes from making dump() throw.
    return root.dump(1, '\t', false, Json::error_handler_t::replace) + "\n";
}

std::string timestampNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A free name beside the file; a second damaged file within the same second gets a numbered name.
fs::path backupPathFor(const fs::path& file) {
    std::string base = file.string();
    base.append(".corrupt-").append(timestampNow());
    fs::path candidate = base;
    // exists() follows links and reports a dangling one as absent, so links are asked about
    // separately. The names tried are the plain one, then "-2", "-3" and so on.
    for (int n = 2; files::exists(candidate) || fs::is_symlink(candidate); ++n) {
        std::string numbered = base;
        numbered.append("-").append(std::to_string(n));
        candidate = numbered;
    }
    return candidate;
}

// Renames within the same folder, so a damaged file keeps its content and a link is moved itself,
// not its target. A failed rename is only logged and the caller goes on; `what` and `then` serve
// the log line alone.
void keepAside(const fs::path& file, const std::string& what, const std::string& then) {
    std::string name = file.filename().string();
    fs::path backup = backupPathFor(file);
    std::error_code ec;
    fs::rename(file, backup, ec);
    if (ec) {
        log::error("PREFS", name + ": " + what + ", could not keep it aside (" + ec.message() + "), " +
                       then);
        return;
    }
    log::error("PREFS", name + ": " + what + ", kept as " + backup.filename().string() + ", " + then);
}

using Pending = std::map<std::string, std::optional<std::variant<int, float, std::string>>, std::less<>>;

// The file's values with a store's changes applied (`own`: all its values, for a file that is gone or
// unreadable); nullopt, with `newer` set, when the file belongs to a newer version and must not be written.
std::optional<Values> merged(const fs::path& file, const Values& own, const Pending& pending, bool cleared,
                             bool& newer) {
    // Read afresh at each save, because another process may have written since this store loaded.
    Parsed now = readStore(file);
    const std::string name = file.filename().string();
    Values out;
    switch (now.kind) {
        case Parsed::Kind::Read:
            // After a clear the file's own values are dropped, those of other copies included, and
            // only the changes made since go in.
            if (!cleared) out = std::move(now.values);
            break;
        case Parsed::Kind::Newer:
            newer = true;
            log::error("PREFS", name + ": replaced by a newer version (" + std::to_string(now.version) +
                                    "), left untouched; nothing more is saved");
            return std::nullopt;
        case Parsed::Kind::Missing:
            // With no file to build on, the pending changes alone would lose the values that have
            // not changed, so the store's full set is written.
            return own;
        case Parsed::Kind::Unreadable:
        case Parsed::Kind::TooLarge:
        case Parsed::Kind::Link:
            keepAside(file, "no longer readable", "writing this copy's values");
            return own;
    }
    // An empty value stands for a deletion. A file with a=1, b=2, c=3 and pending a=5, b deleted
    // becomes a=5, c=3; c stays although this store may never have seen it.
    for (const auto& [key, value] : pending) {
        if (value)
            out.insert_or_assign(key, *value);
        else
            out.erase(key);
    }
    return out;
}

enum class Written { Yes, Failed, TooLarge };

// Under the lock beside the file: reads it, applies the changes, writes the result atomically.
Written writeMerged(const fs::path& file, const Values& own, const Pending& pending, bool cleared, bool& newer,
                    std::error_code& error) {
    fs::path folder = file.parent_path();
    if (!folder.empty()) files::createDirectories(folder);
    // Without a lock file (a folder that cannot be written) the write below fails and says why.
    files::FileLock lock(fs::path(file) += ".lock", error);
    if (error == std::errc::too_many_symbolic_link_levels)
        log::error("PREFS", file.filename().string() + ".lock: a symbolic link, not followed; saving without the lock");
    // Failing to get the lock does not fail the save, so its error must not be taken for the
    // write's.
    error.clear();
    // The lock object lives to the end of the function, so no other holder can write between this
    // read and the replacement below.
    std::optional<Values> values = merged(file, own, pending, cleared, newer);
    // Leaving a newer file alone counts as success; the caller learns of it through `newer` and
    // stops saving.
    if (!values) return Written::Yes;
    const std::string text = serialize(*values);
    // Tested before writing, as readStore() would refuse a larger file on the next start.
    if (text.size() > PreferenceStore::kMaxFileBytes) {
        error = std::make_error_code(std::errc::file_too_large);
        return Written::TooLarge;
    }
    return files::writeAtomically(file, text, error) ? Written::Yes : Written::Failed;
}

}  // namespace

// What queued saves report back. The store and each job share it by shared_ptr, so it lives as
// long as either needs it, and a job never touches the store's own members. The mutex guards the
// other fields.
struct PreferenceStore::Outcomes {
    mutable std::mutex mutex;
    int failedSaves = 0;
    std::error_code lastError;
    // The changes of queued saves that failed, to be saved again; and whether one of them cleared the store.
    Pending retry;
    bool retryCleared = false;
    // Set when a save met a file of a newer version and never reset; takeBackFailed() turns it
    // into detached_.
    bool newer = false;
};

PreferenceStore::PreferenceStore(fs::path file, WriteQueue* writes)
    : file_(std::move(file)), writes_(writes), outcomes_(std::make_shared<Outcomes>()) {
    // A write killed before its rename leaves its temporary file; nothing else would ever remove it.
    if (const int removed = files::removeStaleTemporaries(file_); removed > 0)
        log::info("PREFS", file_.filename().string() + ": removed " + std::to_string(removed) +
                      " temporary file(s) of interrupted writes");
    load();
}

void PreferenceStore::load() {
    Parsed parsed = readStore(file_);
    const std::string name = file_.filename().string();
    switch (parsed.kind) {
        case Parsed::Kind::Missing:
            return;
        case Parsed::Kind::Unreadable:
            keepAside(file_, "unreadable", "starting with defaults");
            return;
        case Parsed::Kind::TooLarge:
            keepAside(file_, "larger than " + megabytes(kMaxFileBytes), "starting with defaults");
            return;
        case Parsed::Kind::Link:
            keepAside(file_, "a symbolic link, not followed", "starting with defaults");
            return;
        case Parsed::Kind::Newer:
            // Its values may mean something this version does not know; replacing the file would lose them.
            detached_ = true;
            log::error("PREFS", name + ": written by a newer version (" +
                           std::to_string(parsed.version) +
                           "), left untouched; playing on defaults, nothing is saved");
            return;
        case Parsed::Kind::Read:
            break;
    }
    values_ = std::move(parsed.values);
    // Beyond this point some values were left out. The whole file is renamed aside so they can
    // still be found there, and the good ones go into a new file: of five values with one bad,
    // four are played on and saved.
    if (parsed.problems.empty()) return;
    for (const std::string& problem : parsed.problems) log::error("PREFS", name + ": " + problem);
    keepAside(file_, std::to_string(parsed.problems.size()) + " unreadable value(s) left out",
              "playing on the other values");
    // With nothing usable there is nothing to write, and the next change makes the file.
    if (values_.empty()) return;
    // Written back whole: the file was kept aside, so nothing of it may be lost.
    for (const auto& [key, value] : values_) pending_.emplace(key, value);
    save();
}

PreferenceStore::~PreferenceStore() {
    if (writes_) writes_->settle(file_);
}

PreferenceStore::Saved PreferenceStore::save() {
    // A detached store takes changes in memory and reports success, so its callers go on as usual.
    if (detached_) return Saved::Yes;
    if (writes_) return saveQueued();
    bool newer = false;
    std::error_code error;
    const Written written = writeMerged(file_, values_, pending_, cleared_, newer, error);
    detached_ = newer;
    // pending_ and cleared_ are kept on failure, so the next save carries the same changes again.
    if (written != Written::Yes) {
        saveFailed(*outcomes_, file_, error);
        return written == Written::TooLarge ? Saved::TooLarge : Saved::Failed;
    }
    pending_.clear();
    cleared_ = false;
    return Saved::Yes;
}

PreferenceStore::Saved PreferenceStore::saveQueued() {
    // Comes first, so changes from failed jobs travel with this save and a newer file found by a
    // job stops it.
    takeBackFailed();
    if (detached_) return Saved::Yes;
    // Checked here because the caller needs the answer now, to undo the change, while the job's
    // result comes later. The job checks again, since keys from other copies can make the merged
    // text larger.
    if (serialize(values_).size() > kMaxFileBytes) {
        saveFailed(*outcomes_, file_, std::make_error_code(std::errc::file_too_large));
        return Saved::TooLarge;
    }
    // The job gets its own copy of the values and takes the pending changes over, so later changes
    // to the store do not reach it.
    writes_->run(file_, [file = file_, own = values_, pending = std::move(pending_), cleared = cleared_,
                         outcomes = outcomes_] {
        bool newer = false;
        std::error_code error;
        const Written written = writeMerged(file, own, pending, cleared, newer, error);
        {
            std::lock_guard lock(outcomes->mutex);
            outcomes->newer = outcomes->newer || newer;
            if (written == Written::Yes) return;
            // Newer than what failed before; a clear drops what came before it.
            if (cleared) {
                outcomes->retry.clear();
                outcomes->retryCleared = true;
            }
            for (const auto& [key, value] : pending) outcomes->retry.insert_or_assign(key, value);
        }
        // Outside the block above because saveFailed() locks the same mutex, which cannot be taken
        // twice.
        saveFailed(*outcomes, file, error);
    });
    // A moved-from map is valid but its content is unspecified; clearing makes it surely empty.
    pending_.clear();
    cleared_ = false;
    return Saved::Yes;
}

void PreferenceStore::takeBackFailed() {
    std::lock_guard lock(outcomes_->mutex);
    detached_ = detached_ || outcomes_->newer;
    // A store cleared since keeps none of what came before the clear.
    if (!cleared_) {
        // try_emplace leaves a key that is already there, so the later change wins: pending a=3
        // with failed a=2 and b=1 gives a=3, b=1.
        for (auto& [key, value] : outcomes_->retry) pending_.try_emplace(key, std::move(value));
        cleared_ = outcomes_->retryCleared;
    }
    // Emptied in both cases: the changes are now in pending_ or were made void by the clear.
    outcomes_->retry.clear();
    outcomes_->retryCleared = false;
}

// True when changes are known not to have reached the file. put() and deleteKey() ask this before
// skipping a change that alters nothing, so repeating a call retries a failed save. A job still
// under way does not count.
bool PreferenceStore::behind() const {
    if (cleared_ || !pending_.empty()) return true;
    std::lock_guard lock(outcomes_->mutex);
    return outcomes_->retryCleared || !outcomes_->retry.empty();
}

int PreferenceStore::failedSaves() const {
    std::lock_guard lock(outcomes_->mutex);
    return outcomes_->failedSaves;
}

std::error_code PreferenceStore::lastSaveError() const {
    std::lock_guard lock(outcomes_->mutex);
    return outcomes_->lastError;
}

// Works on the Outcomes it is given and not on the store, so a queued job can call it as well as
// save().
void PreferenceStore::saveFailed(Outcomes& outcomes, const fs::path& file, std::error_code error) {
    {
        std::lock_guard lock(outcomes.mutex);
        ++outcomes.failedSaves;
        outcomes.lastError = error;
    }
    std::error_code ignored;
    // The full path helps to find the file from the log; if it cannot be worked out, the result is
    // empty and the path is shown as given.
    const fs::path shown = fs::absolute(file, ignored);
    log::error("PREFS", (shown.empty() ? file : shown).string() + ": write failed (" + error.message() + ")");
}

void PreferenceStore::put(const std::string& key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end() && !behind() &&
        std::visit([](const auto& a, const auto& b) { return sameValue(a, b); }, it->second, value))
        return;
    change(key, std::move(value));
}

// A change that would make the file too large is undone: keeping it would fail every later save too.
void PreferenceStore::change(const std::string& key, std::optional<Value> value) {
    auto had = values_.find(key);
    // The state before the change is copied now, because save() runs only after both maps have
    // been altered.
    std::optional<Value> before = had == values_.end() ? std::nullopt : std::optional<Value>(had->second);
    auto waiting = pending_.find(key);
    // Two levels of optional keep two cases apart: outer empty means no change was waiting for
    // this key, inner empty means a deletion was.
    std::optional<std::optional<Value>> pendingBefore =
        waiting == pending_.end() ? std::nullopt : std::optional<std::optional<Value>>(waiting->second);
    if (value)
        values_.insert_or_assign(key, *value);
    else
        values_.erase(key);
    pending_.insert_or_assign(key, std::move(value));
    // Only a size failure is undone. After any other failure the new value stays in memory and
    // waits to be saved again.
    if (save() != Saved::TooLarge) return;
    if (before)
        values_.insert_or_assign(key, std::move(*before));
    else
        values_.erase(key);
    if (pendingBefore)
        pending_.insert_or_assign(key, std::move(*pendingBefore));
    else
        pending_.erase(key);
}

void PreferenceStore::setInt(const std::string& key, int value) { put(key, value); }
void PreferenceStore::setFloat(const std::string& key, float value) { put(key, value); }
void PreferenceStore::setString(const std::string& key, std::string value) {
    put(key, validUtf8(std::move(value)));
}

// Does not convert between types: a key holding the float 1.5, or a text, gives the fallback here,
// just like a missing key. The float and text getters work the same way.
int PreferenceStore::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    const int* value = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
    return value ? *value : fallback;
}

float PreferenceStore::getFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    const float* value = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
    return value ? *value : fallback;
}

std::string PreferenceStore::getString(const std::string& key, std::string fallback) const {
    auto it = values_.find(key);
    const std::string* value = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return value ? *value : fallback;
}

bool PreferenceStore::hasKey(const std::string& key) const { return values_.contains(key); }

void PreferenceStore::deleteKey(const std::string& key) {
    // Deleting a missing key is skipped unless earlier changes still wait, when it gives them
    // another try.
    if (!values_.contains(key) && !behind()) return;
    change(key, std::nullopt);
}

void PreferenceStore::deleteAll() {
    if (values_.empty() && !behind()) return;
    values_.clear();
    // Changes made before the clear no longer matter; cleared_ then makes merged() drop the file's
    // values too. If the save fails the clear is remembered, here or in Outcomes, and goes out
    // with the next one.
    pending_.clear();
    cleared_ = true;
    save();
}

}  // namespace platform
