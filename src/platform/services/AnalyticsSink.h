// A local analytics service: events, their parameters, user properties and settings appended as JSON lines
// (one object per line, with a UTC time stamp) to one file. Each line is flushed as it is written, so a
// crash loses at most the line being written; a write failure is logged once and the game goes on.
// Calls may come from any thread (the dependency check completes on the sink's task thread).
// Engine layer: depends on platform/core only.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/core/Subsystem.h"

namespace platform::analytics {

enum class DependencyStatus { Available, UnavailableMissing, UnavailablePermission };
const char* statusName(DependencyStatus status);

struct Parameter {
    std::string name;
    std::variant<double, std::int64_t, std::string> value;
};

class AnalyticsSink : public Subsystem {
public:
    explicit AnalyticsSink(std::filesystem::path file);
    ~AnalyticsSink() override;

    // Checks that the file can be written, on a task thread, and calls `done` there with the result.
    void checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    // Waits for the task threads started so far (checks, and the sink's end).
    void waitForTasks();

    void setAnalyticsCollectionEnabled(bool enabled);
    void setUserProperty(const std::string& name, const std::string& value);
    void setUserId(const std::string& id);
    void setMinimumSessionDuration(std::int64_t milliseconds);
    void setSessionTimeoutDuration(std::int64_t milliseconds);
    void logEvent(const std::string& name);
    void logEvent(const std::string& name, const Parameter& parameter);
    void logEvent(const std::string& name, const std::vector<Parameter>& parameters);
    void resetAnalyticsData();

    const std::filesystem::path& file() const { return path_; }

private:
    // `line` is a JSON object's members without braces; the time stamp goes first.
    void append(const std::string& members);
    DependencyStatus check() const;

    const std::filesystem::path path_;
    std::mutex mutex_;
    std::FILE* out_ = nullptr;
    bool failureLogged_ = false;
    std::mutex tasksMutex_;
    std::vector<std::thread> tasks_;
};

}  // namespace platform::analytics
