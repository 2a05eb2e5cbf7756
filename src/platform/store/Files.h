// Whole-file reads and crash-safe whole-file writes on the local file system.
// Depends only on core's durable-write hook; never throws, never logs (callers name the file in their own tagged
// line).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform::files {

bool exists(const std::filesystem::path& path);
bool isDirectory(const std::filesystem::path& path);
// True when the folder exists afterwards, whether or not it had to be made.
bool createDirectories(const std::filesystem::path& path);

std::optional<std::vector<std::uint8_t>> readAll(const std::filesystem::path& path);
std::optional<std::string> readText(const std::filesystem::path& path);
// Reads at most `limit` + 1 bytes: a result longer than `limit` tells of a file over it, without reading a
// huge file whole.
std::optional<std::vector<std::uint8_t>> readAll(const std::filesystem::path& path, std::size_t limit);
std::optional<std::string> readText(const std::filesystem::path& path, std::size_t limit);

// The first part of `path` below the folder `root` (the path itself included) that is a symbolic link, or
// nothing; nothing too for a path outside `root`. Writes that must stay inside a folder refuse a path through
// a link someone planted there.
std::optional<std::filesystem::path> linkBelow(const std::filesystem::path& root,
                                               const std::filesystem::path& path);

// Replaces the file so that a reader, even after a crash or power loss, sees either the old content or the
// new, never a mix: the bytes go to a temporary file in the same folder, are flushed to disk, then renamed
// over the target. The folder must exist. On failure the target is untouched and no temporary file is left.
// `error` tells why a write failed.
bool writeAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                     std::error_code& error);
bool writeAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
bool writeAtomically(const std::filesystem::path& path, std::string_view text, std::error_code& error);
bool writeAtomically(const std::filesystem::path& path, std::string_view text);

// Removes the temporary files that writes of `path` left behind when their process died before the
// rename; temporaries of live processes are in flight and stay. Returns how many went.
int removeStaleTemporaries(const std::filesystem::path& path);

}  // namespace platform::files
