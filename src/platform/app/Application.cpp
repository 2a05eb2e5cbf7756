/*
 * Holds the app's folders and identifier and opens web links in the desktop's browser. The
 * constructor settles the data path, but the folder itself is created on first use by
 * persistentDataFolder, which persistentDataPath and writeStaysInData both go through. openUrl
 * puts a link through linkRefusal before it reaches the installed opener or launchXdgOpen, so both
 * receive only links that passed. Refused links, failed launches and refused writes are logged and
 * return false, while a folder that cannot be created is logged and its path still returned.
 */
#include "platform/app/Application.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/core/LogChannel.h"
#include "platform/store/Files.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFolderName = "inkfall";

// "/a/./b//" is normalised to "/a/b/" and then cut to "/a/b". The size test keeps a lone "/"
// whole.
fs::path withoutTrailingSlash(fs::path path) {
    std::string text = path.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

// The error_code overload does not throw when the current folder cannot be determined; the path
// then comes back as given.
fs::path absoluteOrSame(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    return ec ? path : absolute;
}

// Unset, empty and relative values all count as missing, so the caller moves on to its next
// choice.
std::optional<fs::path> absoluteFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') return std::nullopt;
    return fs::path(value);
}

// Tries HOME, then the user's passwd entry, then the current folder, so there is a result even in
// a bare environment.
fs::path homeFolder() {
    if (auto home = absoluteFromEnv("HOME")) return *home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return absoluteOrSame(".");
}

// Only `text` is lowered, so `prefix` must already be lower case. The ASCII arithmetic keeps the
// result independent of the locale.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

const char* Application::linkRefusal(std::string_view url) {
    if (url.empty()) return "empty link";
    for (unsigned char c : url) {
        if (c <= ' ' || c >= 0x7f) return "link contains spaces, control or non-ASCII characters";
    }
    std::size_t schemeLength = 0;
    if (startsWithNoCase(url, "http://")) schemeLength = 7;
    if (startsWithNoCase(url, "https://")) schemeLength = 8;
    if (schemeLength == 0) return "only http and https links are opened";
    std::string_view rest = url.substr(schemeLength);
    std::size_t hostEnd = rest.find_first_of("/?#");
    if (rest.substr(0, hostEnd).empty()) return "link has no host";
    return nullptr;
}

namespace {

// Starts xdg-open detached: the middle child exits at once so the browser is never our zombie, and a
// close-on-exec pipe tells us whether exec succeeded without waiting for the browser.
bool launchXdgOpen(const std::string& url) {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        log::error("APP", std::string("cannot open link: ") + std::strerror(errno));
        return false;
    }
    // Built before fork: the children may only make async-signal-safe calls.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};

    pid_t middle = ::fork();
    if (middle < 0) {
        // Saved first, because close may overwrite errno.
        int error = errno;
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        log::error("APP", std::string("cannot open link: ") + std::strerror(error));
        return false;
    }
    if (middle == 0) {
        ::close(pipeFds[0]);
        ::setsid();
        pid_t opener = ::fork();
        if (opener == 0) ::execvp(argv[0], argv);
        // The opener gets here only if execvp failed, the middle child only if the second fork
        // failed; each then sends its errno up the pipe. After a good fork the middle child writes
        // nothing.
        if (opener <= 0) {
            int error = errno;
            (void)!::write(pipeFds[1], &error, sizeof error);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    int status = 0;
    // The middle child exits right after its fork, so this wait does not last as long as the
    // browser. A signal merely restarts it.
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    int execError = 0;
    ssize_t n;
    // The parent has closed its own write end by now; otherwise this read could never reach end of
    // file.
    do {
        n = ::read(pipeFds[0], &execError, sizeof execError);
    } while (n < 0 && errno == EINTR);
    ::close(pipeFds[0]);
    // Zero bytes means the write end closed with no error sent, so exec went through. A failed
    // read also counts as launched.
    if (n <= 0) return true;
    if (execError == ENOENT)
        log::error("APP", "cannot open link: xdg-open is not installed");
    else
        log::error("APP", std::string("cannot open link: xdg-open: ") + std::strerror(execError));
    return false;
}

}  // namespace

Application::Application(ApplicationDef def)
    : dataPath_(std::move(def.dataPath)), identifier_(std::move(def.identifier)) {
    assert(!dataPath_.empty() && "ApplicationDef::dataPath must name the assets folder");
    assert(!identifier_.empty() && "ApplicationDef::identifier must not be empty");
    // Made absolute now, so a later change of working directory does not move the data folder.
    fs::path persistent =
        def.persistentDataPath.empty() ? defaultPersistentDataPath() : def.persistentDataPath;
    persistentDataPath_ = withoutTrailingSlash(absoluteOrSame(persistent));
}

fs::path Application::defaultPersistentDataPath() {
    if (auto xdg = absoluteFromEnv("XDG_DATA_HOME")) return *xdg / kFolderName;
    return homeFolder() / ".local" / "share" / kFolderName;
}

const fs::path& Application::persistentDataFolder() const {
    if (!persistentDataChecked_) {
        // Set before the attempt, so a failure is logged once and not retried on later calls.
        persistentDataChecked_ = true;
        if (!files::createDirectories(persistentDataPath_))
            log::error("APP", "cannot create the data folder " + persistentDataPath_.string());
    }
    return persistentDataPath_;
}

std::string Application::persistentDataPath() const { return persistentDataFolder().string(); }

bool Application::writeStaysInData(const fs::path& path) const {
    const std::optional<fs::path> link = files::linkBelow(persistentDataFolder(), path);
    if (!link) return true;
    log::error("APP", link->string() + ": a symbolic link in the data folder, not followed; " +
                   path.filename().string() + " is not written");
    return false;
}

bool Application::openUrl(std::string_view url) {
    if (const char* reason = linkRefusal(url)) {
        log::error("APP", std::string("refused to open link: ") + reason);
        return false;
    }
    std::string link(url);
    // An installed opener replaces xdg-open entirely and its result is passed on; setting an empty
    // one brings xdg-open back.
    return opener_ ? opener_(link) : launchXdgOpen(link);
}

void Application::setUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

}  // namespace platform
