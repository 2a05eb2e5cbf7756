// The key-value preference store: int, float and string values in one file, written through on every change.
// Depends on platform/store (Files, FileLock, WriteQueue) and platform/core/LogChannel only.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

#include "platform/core/Subsystem.h"

namespace platform {

class WriteQueue;

// A key holds one value of one type; setting it with another type replaces it, and reading it as another type
// gives the fallback. Every change is saved at once (on a write queue: within moments, off the frame) and
// atomically, so values survive a crash or kill without any explicit save. Main thread only.
//
// Copies of the game may share the file: a save takes a lock on "<file>.lock" beside it, reads what the file
// holds now and writes it back with only this store's own changes applied, so no copy loses another's values.
// A store keeps its own view in memory; what other copies changed shows at the next start.
class PreferenceStore : public Subsystem {
public:
    // Above this a file is not read (it is kept aside as an unreadable one is), and a change that would make
    // the file larger is refused.
    static constexpr std::size_t kMaxFileBytes = 4u << 20;

    // Loads the file, after removing temporary files that killed writes left beside it. A missing file is
    // an empty store. An unreadable one (or one too large, or a symbolic link) is moved aside (never
    // deleted), reported in one error line, and the store starts empty. Values of the wrong shape are
    // reported by key and left out, the file is moved aside and the other values are kept (and written
    // back). A file of a newer version is left untouched: the store starts empty and keeps every change in
    // memory only.
    //
    // With `writes`, a change is saved on that queue, off the caller's frame: the lock, the merge with what the
    // file holds and the durable write all run there, in the order of the changes; a write that fails is counted
    // once it has failed, and its changes are saved again with the next change. A change that would make the
    // file too large is refused at once, as far as this copy's own values tell. Without a queue every change is
    // saved before the call returns.
    explicit PreferenceStore(std::filesystem::path file, WriteQueue* writes = nullptr);
    // Waits for its writes on the queue.
    ~PreferenceStore() override;
    // Two live copies would overwrite each other's changes in the one file.
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    void setInt(const std::string& key, int value);
    int getInt(const std::string& key, int fallback = 0) const;
    // Stored bit-exactly, including -0 and non-finite values.
    void setFloat(const std::string& key, float value);
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    // Text is kept as UTF-8; invalid byte sequences are replaced by U+FFFD.
    void setString(const std::string& key, std::string value);
    std::string getString(const std::string& key, std::string fallback = "") const;

    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();

    const std::filesystem::path& file() const { return file_; }

    // Saves that failed so far (a full disk, a folder that cannot be written, a change too large to keep),
    // so the game can tell the player of each; the reason of the last one. A failed save keeps the change in
    // memory and the next save tries again; the file keeps what it held.
    int failedSaves() const;
    std::error_code lastSaveError() const;

private:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    using Pending = std::map<std::string, std::optional<Value>, std::less<>>;
    enum class Saved { Yes, Failed, TooLarge };
    // What the queue's worker tells the store: failed saves and their changes, and a newer file met.
    struct Outcomes;

    void put(const std::string& key, Value value);
    void change(const std::string& key, std::optional<Value> value);
    void load();
    Saved save();
    Saved saveQueued();
    static void saveFailed(Outcomes& outcomes, const std::filesystem::path& file, std::error_code error);
    // Puts the changes of failed queued saves back before newer ones.
    void takeBackFailed();
    bool behind() const;

    std::filesystem::path file_;
    Values values_;
    // Changes not yet in the file (nullopt: deleted), and whether all keys were deleted before them. After a
    // failed write they stay, so the next change writes even if it changes nothing.
    Pending pending_;
    bool cleared_ = false;
    // The file belongs to a newer version: it is never written.
    bool detached_ = false;
    WriteQueue* writes_ = nullptr;
    std::shared_ptr<Outcomes> outcomes_;
};

}  // namespace platform
