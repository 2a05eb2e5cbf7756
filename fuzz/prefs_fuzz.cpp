// Any bytes as the preference file: the store opens without a crash, and what it holds then is what a
// reopening of the file it writes holds, value for value.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/LogChannel.h"
#include "platform/store/Files.h"
#include "platform/store/PreferenceStore.h"

namespace fs = std::filesystem;

namespace {

// A folder of this run's own, gone at exit.
struct Folder {
    Folder() : path(fs::temp_directory_path() / ("inkfall-prefs-fuzz-" + std::to_string(::getpid()))) {
        fs::create_directories(path);
        platform::log::setEcho(false);
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

const fs::path& folder() {
    static const Folder dir;
    return dir.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path dir = folder();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove(entry.path(), ec);
    const fs::path file = dir / "prefs.json";
    if (!platform::files::writeAtomically(file, std::span(data, size))) std::abort();

    platform::PreferenceStore store(file);
    // A write makes the store put down everything it holds (a newer version's file stays untouched).
    store.setString("fuzz.touched", "yes");
    platform::PreferenceStore reopened(file);
    const bool written = reopened.hasKey("fuzz.touched");
    // Every key the input names must read the same from the file the store wrote.
    std::vector<std::string> keys{"LevelInGame", ""};
    const auto root = nlohmann::json::parse(data, data + size, nullptr, false);
    if (root.is_object())
        for (const char* section : {"ints", "floats", "strings"})
            if (auto it = root.find(section); it != root.end() && it->is_object())
                for (const auto& item : it->items()) keys.push_back(item.key());
    for (const std::string& key : keys) {
        if (!written) break;
        if (store.hasKey(key) != reopened.hasKey(key)) std::abort();
        if (store.getInt(key, -7) != reopened.getInt(key, -7)) std::abort();
        const float a = store.getFloat(key, -7.0f), b = reopened.getFloat(key, -7.0f);
        if (!(a == b || (a != a && b != b))) std::abort();
        if (store.getString(key, "-7") != reopened.getString(key, "-7")) std::abort();
    }
    return 0;
}
