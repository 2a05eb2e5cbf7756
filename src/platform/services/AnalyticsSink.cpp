/*
 * Records analytics calls as lines of JSON appended to a local file. Each call builds the members
 * of one object as text; append() adds the time and the braces, then writes and flushes the line
 * under mutex_. The dependency check runs on its own thread where threads exist, and those threads
 * are kept in tasks_ under a second mutex so that the destructor can join them before it closes
 * the file.
 */
#include "platform/services/AnalyticsSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/DurableWrites.h"
#include "platform/core/LogChannel.h"
#include "platform/core/Threads.h"

namespace platform::analytics {
namespace {

std::string utcStamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // strftime knows no fractions of a second, so the milliseconds are added by hand: 1500 ms
    // after the epoch reads 1970-01-01T00:00:01.500Z.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    // Fills the local struct, where gmtime would share one between threads.
    gmtime_r(&seconds, &utc);
    char text[40];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(millis));
    return text;
}

nlohmann::json valueOf(const Parameter& p) {
    // Visiting the variant keeps the JSON type of the value held, so a number is not written as
    // text.
    return std::visit([](const auto& v) { return nlohmann::json(v); }, p.value);
}

// Adds the quotes and escapes what is inside, so a line break in text cannot split the record.
// Text must be valid UTF-8, or dump throws.
std::string quoted(const std::string& text) { return nlohmann::json(text).dump(); }

std::string eventMembers(const std::string& name, const std::vector<Parameter>& parameters) {
    nlohmann::json params = nlohmann::json::object();
    // A repeated name overwrites the earlier value; no parameters leave an empty object.
    for (const Parameter& p : parameters) params[p.name] = valueOf(p);
    return "\"type\":\"event\",\"name\":" + quoted(name) + ",\"params\":" + params.dump();
}

// Appends without following a link: one planted as the log would have the lines written wherever it points.
std::FILE* openForAppending(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "a");
    // The descriptor belongs to the FILE only once fdopen has succeeded; until then it must be
    // closed here.
    if (!file) ::close(fd);
    return file;
}

}  // namespace

const char* statusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
    }
    return "Unavailable";
}

AnalyticsSink::AnalyticsSink(std::filesystem::path file) : path_(std::move(file)) {}

AnalyticsSink::~AnalyticsSink() {
    // The tasks use this object, so they have to end before its members go.
    waitForTasks();
    if (out_) std::fclose(out_);
}

void AnalyticsSink::waitForTasks() {
    std::vector<std::thread> tasks;
    {
        std::lock_guard lock(tasksMutex_);
        // Taken out under the lock but joined without it: a done callback that starts another
        // check needs the same mutex, and joining while holding it would never end. Must not be
        // called from one of these threads, which would then join itself.
        tasks.swap(tasks_);
    }
    for (std::thread& t : tasks) t.join();
}

// Everything the sink needs is a folder it can write its file in.
DependencyStatus AnalyticsSink::check() const {
    std::error_code ec;
    const std::filesystem::path folder = path_.parent_path();
    // A bare file name has no parent folder and means the current one, so nothing is created.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (ec) return DependencyStatus::UnavailableMissing;
    }
    // Opening for append is the real test of permission; it creates the file when absent and
    // leaves existing lines alone.
    std::FILE* probe = openForAppending(path_);
    if (!probe) {
        if (errno == ELOOP)
            log::error("ANALYTICS", path_.string() + ": a symbolic link, not followed");
        return DependencyStatus::UnavailablePermission;
    }
    std::fclose(probe);
    return DependencyStatus::Available;
}

// With threads, done is called on the new thread and may run before this returns; without them, it
// has run by then.
void AnalyticsSink::checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    if constexpr (!kHaveThreads) {
        done(check());
        return;
    }
    std::lock_guard lock(tasksMutex_);
    tasks_.emplace_back([this, done = std::move(done)] { done(check()); });
}

void AnalyticsSink::append(const std::string& members) {
    // Stamped before the lock is taken, so lines from two threads can stand slightly out of time
    // order.
    const std::string line = "{\"time\":\"" + utcStamp() + "\"," + members + "}\n";
    std::lock_guard lock(mutex_);
    // Opened at the first line; after a failed open, each later call tries again.
    if (!out_) out_ = openForAppending(path_);
    // errno speaks of the open only when that has just failed, and is read before another call can
    // change it.
    const bool linked = !out_ && errno == ELOOP;
    const bool written = out_ && std::fputs(line.c_str(), out_) >= 0 && std::fflush(out_) == 0;
    if (written) durableWrites::completed();
    // One error line per sink, however many writes fail.
    if (written || failureLogged_) return;
    failureLogged_ = true;
    log::error("ANALYTICS", "cannot write " + path_.string() +
                   (linked ? " (a symbolic link, not followed)" : "") + "; events are dropped");
}

void AnalyticsSink::setAnalyticsCollectionEnabled(bool enabled) {
    append(std::string("\"type\":\"collection\",\"enabled\":") + (enabled ? "true" : "false"));
}

void AnalyticsSink::setUserProperty(const std::string& name, const std::string& value) {
    append("\"type\":\"userProperty\",\"name\":" + quoted(name) + ",\"value\":" + quoted(value));
}

void AnalyticsSink::setUserId(const std::string& id) {
    append("\"type\":\"userId\",\"value\":" + quoted(id));
}

void AnalyticsSink::setMinimumSessionDuration(std::int64_t milliseconds) {
    append("\"type\":\"minimumSessionDuration\",\"milliseconds\":" + std::to_string(milliseconds));
}

void AnalyticsSink::setSessionTimeoutDuration(std::int64_t milliseconds) {
    append("\"type\":\"sessionTimeoutDuration\",\"milliseconds\":" + std::to_string(milliseconds));
}

// For a name of start, the line after its time reads "type":"event","name":"start","params":{}.
void AnalyticsSink::logEvent(const std::string& name) { append(eventMembers(name, {})); }

void AnalyticsSink::logEvent(const std::string& name, const Parameter& parameter) {
    append(eventMembers(name, {parameter}));
}

void AnalyticsSink::logEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    append(eventMembers(name, parameters));
}

void AnalyticsSink::resetAnalyticsData() { append("\"type\":\"reset\""); }

}  // namespace platform::analytics
