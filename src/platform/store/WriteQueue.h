// Whole files written off the frame: each write's bytes are made (a picture encoded, say) and written
// crash-safe (files::writeAtomically) on one worker thread that the engine owns, one write after another in
// the order they were asked for. Engine layer: depends on core and the store's files.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/core/Subsystem.h"

namespace platform {

// A reader never sees a half-written file: the old one stays until the new one is renamed over it. A reader
// that must see a write already asked for (the file it is about to read) settles that path first. The end of
// the queue (the engine's end) waits for every write asked for, so none is lost and none outlives the engine.
// The worker starts with the first write. Where there are no threads (the browser build), or none can be
// started, a write is done at once on the calling thread.
class WriteQueue : public Subsystem {
public:
    // Makes the bytes on the worker: it must own everything it reads. Nothing gives the write up.
    using Maker = std::function<std::optional<std::vector<std::uint8_t>>()>;
    // Told on the worker whether the file was written; `error` says why a write failed (no error when the
    // maker gave nothing). It may log; it must not touch the engine.
    using Done = std::function<void(bool written, const std::error_code& error)>;

    WriteQueue() = default;
    WriteQueue(const WriteQueue&) = delete;
    WriteQueue& operator=(const WriteQueue&) = delete;
    // Waits for every write asked for.
    ~WriteQueue() override;

    void write(std::filesystem::path path, Maker make, Done done = {});
    // Returns once every write of `path` asked for so far is done (whatever its outcome). Not on the worker.
    void settle(const std::filesystem::path& path);
    // Returns once every write asked for so far is done.
    void settleAll();

private:
    struct Job {
        std::filesystem::path path;  // lexically normal, so one file has one name here
        Maker make;
        Done done;
    };

    static void run(const Job& job);
    void work();
    bool pending(const std::filesystem::path& path) const;  // under mutex_

    std::mutex mutex_;
    std::condition_variable wake_;     // a job came, or the end
    std::condition_variable settled_;  // a job is done
    std::deque<Job> jobs_;
    std::optional<std::filesystem::path> running_;
    bool ending_ = false;
    std::thread worker_;
};

}  // namespace platform
