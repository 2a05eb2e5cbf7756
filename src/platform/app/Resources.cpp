/*
 * Finds and reads packaged files by name under one root folder. find does every lookup: it judges
 * the name by its text, then tries each extension in order; readBytes and readText build on it and
 * log only when a file that was found cannot be read. defaultRoot picks a root from the
 * environment, the executable's place or the build's setting.
 */
#include "platform/app/Resources.h"

#include <unistd.h>

#include <cassert>
#include <cstdlib>

#include "platform/core/LogChannel.h"
#include "platform/store/Files.h"

#ifndef INKFALL_SOURCE_ASSETS
#define INKFALL_SOURCE_ASSETS "assets"
#endif

namespace platform {
namespace {

namespace fs = std::filesystem;

// Order matters: front() on an empty view is undefined, so the empty test comes first.
const char* refusalReason(std::string_view name) {
    if (name.empty()) return "empty name";
    if (name.front() == '/') return "absolute name";
    // Matches anywhere, so "a..b" is refused as well as "../a".
    if (name.find("..") != std::string_view::npos) return "name contains ..";
    if (name.find('\\') != std::string_view::npos) return "name contains a backslash";
    if (name.find('\0') != std::string_view::npos) return "name contains NUL";
    return nullptr;
}

// The name as it may appear in a log line: control bytes shown as '?'.
std::string printable(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        // Where char is signed, bytes from 0x80 up are negative; without the cast UTF-8 letters
        // would turn into '?'.
        if (static_cast<unsigned char>(c) < ' ' || c == 0x7f) c = '?';
    }
    return out;
}

std::optional<fs::path> executableFolder(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self.parent_path();
    // A bare argv0 was found through PATH, so resolving it against the working directory would
    // give a wrong folder.
    if (argv0 == nullptr || std::string_view(argv0).find('/') == std::string_view::npos) return std::nullopt;
    fs::path absolute = fs::absolute(argv0, ec);
    if (ec) return std::nullopt;
    return absolute.parent_path();
}

}  // namespace

Resources::Resources(fs::path root) : root_(std::move(root)) {}

std::optional<fs::path> Resources::find(std::string_view name,
                                        std::initializer_list<std::string_view> extensions) const {
    if (const char* reason = refusalReason(name)) {
        log::error("RES", "refused resource \"" + printable(name) + "\": " + reason);
        return std::nullopt;
    }
    for (std::string_view extension : extensions) {
        // The extension joins after the name was checked, so a slash here would add folders that
        // refusalReason never saw.
        assert(extension.find('/') == std::string_view::npos && "a resource extension must not contain '/'");
        fs::path candidate = root_ / name;
        candidate += extension;
        std::error_code ec;
        // With an error code, a failed check counts as no file and the next extension is tried.
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> Resources::readBytes(
    std::string_view name, std::initializer_list<std::string_view> extensions) const {
    auto path = find(name, extensions);
    if (!path) return std::nullopt;
    auto bytes = files::readAll(*path);
    if (!bytes) log::error("RES", path->string() + ": unreadable");
    return bytes;
}

std::optional<std::string> Resources::readText(std::string_view name,
                                               std::initializer_list<std::string_view> extensions) const {
    auto path = find(name, extensions);
    if (!path) return std::nullopt;
    auto text = files::readText(*path);
    if (!text) log::error("RES", path->string() + ": unreadable");
    return text;
}

fs::path Resources::defaultRoot(const char* argv0) {
    if (const char* fromEnv = std::getenv("INKFALL_ASSETS"); fromEnv != nullptr && fromEnv[0] != '\0')
        return fromEnv;
    if (auto folder = executableFolder(argv0)) {
        if (files::isDirectory(*folder / "assets")) return *folder / "assets";
        // Folds the ".." by text: /usr/bin gives /usr/share/inkfall/assets.
        fs::path installed = (*folder / ".." / "share" / "inkfall" / "assets").lexically_normal();
        if (files::isDirectory(installed)) return installed;
    }
    return INKFALL_SOURCE_ASSETS;
}

}  // namespace platform
