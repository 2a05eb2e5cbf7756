// The key-value preference store: int, float and string values in one file, written through on every change.
// Depends on platform/store/Files and platform/core/Console only.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/Subsystem.h"

namespace platform {

// A key holds one value of one type; setting it with another type replaces it, and reading it as another type
// gives the fallback. Every change is saved at once and atomically, so values survive a crash or kill without
// any explicit save. Main thread only.
class PreferenceStore : public Subsystem {
public:
    // Loads the file, after removing temporary files that killed writes left beside it. A missing file is
    // an empty store. An unreadable one is moved aside (never deleted), reported in one error line, and the
    // store starts empty. Values of the wrong shape are reported by key and left out, the file is moved
    // aside and the other values are kept (and written back). A file of a newer version is left untouched:
    // the store starts empty and keeps every change in memory only.
    explicit PreferenceStore(std::filesystem::path file);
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

private:
    using Value = std::variant<int, float, std::string>;

    void put(const std::string& key, Value value);
    void load();
    void keepAside(const std::string& what, const std::string& then);
    void save();

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    // After a failed write the file lags memory, so the next change must write even if it changes nothing.
    bool unsaved_ = false;
    // The file belongs to a newer version: it is never written.
    bool detached_ = false;
};

}  // namespace platform
