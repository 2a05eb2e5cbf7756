// An exclusive advisory lock between processes, held on a lock file (flock): copies of the game that share
// one data folder take turns at its files. The kernel drops the lock when its holder dies.
#pragma once

#include <filesystem>
#include <system_error>

namespace platform::files {

class FileLock {
public:
    // Waits until the lock is free. The lock file is made if missing and never followed if it is a link;
    // when it cannot be opened, the lock is not held and `error` says why.
    FileLock(const std::filesystem::path& lockFile, std::error_code& error);
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace platform::files
