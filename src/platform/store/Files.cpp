/*
 * Reads and writes whole files through POSIX descriptors, repeating opens, reads, writes and syncs
 * that a signal interrupts. An atomic write creates a temporary file beside the target, fills it,
 * syncs and closes it, renames it over the target and then syncs the folder; the order is what
 * makes it crash-safe. The temporary's name carries the writer's process id, which
 * removeStaleTemporaries() reads back to find leftovers of dead writers. Failures come back as an
 * empty optional, false or an error code.
 */
#include "platform/store/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <limits>
#include <string>

#include "platform/core/DurableWrites.h"

namespace platform::files {
namespace {

namespace fs = std::filesystem;

// Owns one descriptor, -1 meaning none, and closes it at the end of its scope. Copying is barred
// because two owners would close the same number twice, perhaps after another open had been given
// it.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    void reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // close() reports delayed write errors on some file systems, so writers must check it.
    bool close() {
        // The member is emptied first, so the destructor does not close the number again even when
        // this close fails.
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

int openRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// One below the largest value, so that `limit + 1` in readBytes() cannot wrap to zero.
constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max() - 1;

template <typename Byte>
std::optional<std::vector<Byte>> readBytes(const fs::path& path, std::size_t limit = kNoLimit) {
    Descriptor fd(openRetrying(path.c_str(), O_RDONLY));
    if (!fd.valid()) return std::nullopt;
    std::vector<Byte> out;
    const std::size_t most = limit + 1;
    // The size only sets how much to reserve; the loop reads until the end or the limit, so a
    // wrong or missing size does no harm to the result.
    struct stat info {};
    if (::fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode))
        out.reserve(std::min(static_cast<std::size_t>(info.st_size), most));
    Byte buffer[16384];
    while (out.size() < most) {
        // Never asks for more than is still allowed: with `most` at 20000, a full first read of
        // 16384 leaves a request for 3616.
        ssize_t n = ::read(fd.get(), buffer, std::min(sizeof buffer, most - out.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        out.insert(out.end(), buffer, buffer + n);
    }
    return out;
}

// One write() may take only part of the data, so the rest is offered again until nothing is left.
bool writeFully(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = ENOSPC;  // a write that takes nothing reports no error of its own: the disk is full
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool fsyncRetrying(int fd) {
    int rc;
    do {
        rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

constexpr std::string_view kTemporaryTag = ".tmp-";

// Unique per process and call, so two writers never share a temporary file: "<name>.tmp-<pid>-<n>".
fs::path temporaryBeside(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    fs::path name = target.filename();
    name += std::string(kTemporaryTag) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    return target.parent_path() / name;
}

// The writer's process id of a temporary file of `target`, or none when the name is no such file's.
std::optional<pid_t> temporaryWriter(const fs::path& target, const std::string& name) {
    const std::string prefix = target.filename().string() + std::string(kTemporaryTag);
    if (name.rfind(prefix, 0) != 0) return std::nullopt;
    // For target "prefs.json" the name "prefs.json.tmp-4321-7" leaves "4321-7" and gives 4321;
    // "-7", "4321-" and "4321-7-1" are refused.
    const std::string rest = name.substr(prefix.size());
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 == rest.size()) return std::nullopt;
    if (rest.find_first_not_of("0123456789-") != std::string::npos ||
        rest.find('-', dash + 1) != std::string::npos)
        return std::nullopt;
    // At most nine digits are left, which fit pid_t, so std::stol cannot throw.
    if (dash > 9) return std::nullopt;  // no pid has that many digits
    return static_cast<pid_t>(std::stol(rest.substr(0, dash)));
}

// Signal 0 sends nothing and only asks whether the process exists; EPERM means it does but belongs
// to someone else. The caller's own id answers false, so stale files should be removed before this
// process starts writing that target.
bool isOtherLiveProcess(pid_t pid) { return pid != ::getpid() && (::kill(pid, 0) == 0 || errno == EPERM); }

std::error_code lastError() { return std::error_code(errno, std::generic_category()); }

// A bare name such as "a.txt" has an empty parent path, which can be neither opened nor listed;
// "." stands for the same folder.
fs::path folderOf(const fs::path& target) {
    fs::path folder = target.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// Creates the temporary file; exclusive creation so a stale file of the same name is never reused.
std::optional<fs::path> createTemporary(const fs::path& target, Descriptor& out) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        fs::path temp = temporaryBeside(target);
        int fd = openRetrying(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd >= 0) {
            out.reset(fd);
            return temp;
        }
        // A taken name is worth another try, since the counter gives a new one; other errors would
        // only repeat. errno is left for the caller to report.
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

bool exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool isDirectory(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool createDirectories(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // Asks the disk afterwards, because create_directories() also returns false for a folder that
    // was already there.
    return isDirectory(path);
}

std::optional<std::vector<std::uint8_t>> readAll(const fs::path& path) {
    return readBytes<std::uint8_t>(path);
}

std::optional<std::string> readText(const fs::path& path) { return readText(path, kNoLimit); }

std::optional<std::vector<std::uint8_t>> readAll(const fs::path& path, std::size_t limit) {
    return readBytes<std::uint8_t>(path, std::min(limit, kNoLimit));
}

std::optional<std::string> readText(const fs::path& path, std::size_t limit) {
    auto chars = readBytes<char>(path, std::min(limit, kNoLimit));
    if (!chars) return std::nullopt;
    return std::string(chars->begin(), chars->end());
}

std::optional<fs::path> linkBelow(const fs::path& root, const fs::path& path) {
    // Works on the text of the paths: root "/data" and path "/data/a/../b/c" give "b/c", so
    // "/data/b" and then "/data/b/c" are tested. The root itself is not, and a part that does not
    // exist counts as no link.
    const fs::path relative = path.lexically_normal().lexically_relative(root.lexically_normal());
    if (relative.empty() || *relative.begin() == "..") return std::nullopt;
    fs::path at = root;
    for (const fs::path& part : relative) {
        if (part.empty() || part == ".") continue;
        at /= part;
        std::error_code ec;
        if (fs::is_symlink(fs::symlink_status(at, ec))) return at;
    }
    return std::nullopt;
}

bool writeAtomically(const fs::path& path, std::span<const std::uint8_t> bytes, std::error_code& error) {
    error.clear();
    // A path ending in a slash has no file name to rename onto.
    if (path.filename().empty()) {
        error = std::make_error_code(std::errc::is_a_directory);
        return false;
    }
    Descriptor fd(-1);
    auto temp = createTemporary(path, fd);
    if (!temp) {
        error = lastError();
        return false;
    }

    // Synced before the rename, so the target's name never points at content that has not reached
    // the disk. Each step runs only if the one before succeeded, which leaves errno from the step
    // that failed.
    bool written = writeFully(fd.get(), bytes.data(), bytes.size()) && fsyncRetrying(fd.get()) && fd.close();
    if (!written) error = lastError();
    if (written) fs::rename(*temp, path, error);
    if (!written || error) {
        std::error_code ignored;
        fs::remove(*temp, ignored);
        return false;
    }
    // Makes the rename itself durable. Some file systems cannot sync a folder; the new content is in place
    // anyway.
    Descriptor folder(openRetrying(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY));
    if (folder.valid()) fsyncRetrying(folder.get());
    durableWrites::completed();
    return true;
}

bool writeAtomically(const fs::path& path, std::span<const std::uint8_t> bytes) {
    std::error_code error;
    return writeAtomically(path, bytes, error);
}

bool writeAtomically(const fs::path& path, std::string_view text, std::error_code& error) {
    return writeAtomically(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                           error);
}

bool writeAtomically(const fs::path& path, std::string_view text) {
    std::error_code error;
    return writeAtomically(path, text, error);
}

int removeStaleTemporaries(const fs::path& path) {
    std::error_code ec;
    fs::directory_iterator it(folderOf(path), ec);
    int removed = 0;
    // An error while opening or stepping through the folder ends the loop; the files removed so
    // far still count.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const auto writer = temporaryWriter(path, it->path().filename().string());
        if (!writer || isOtherLiveProcess(*writer)) continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

}  // namespace platform::files
