#include "platform/store/WriteQueue.h"

#include <algorithm>
#include <utility>

#include "platform/core/Threads.h"
#include "platform/store/Files.h"

namespace platform {

WriteQueue::~WriteQueue() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_all();
    // The worker leaves once the queue is empty: every write asked for is on disk or has failed.
    if (worker_.joinable()) worker_.join();
}

void WriteQueue::write(std::filesystem::path path, Maker make, Done done) {
    Job job{path.lexically_normal(), std::move(make), std::move(done)};
    if constexpr (!kHaveThreads) {
        run(job);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (!worker_.joinable()) {
            try {
                worker_ = std::thread([this] { work(); });
            } catch (const std::system_error&) {
                // No thread to be had: the write still gets done, here and now.
            }
        }
        if (worker_.joinable()) {
            jobs_.push_back(std::move(job));
            wake_.notify_one();
            return;
        }
    }
    run(job);
}

void WriteQueue::run(const Job& job) {
    std::error_code error;
    const std::optional<std::vector<std::uint8_t>> bytes = job.make ? job.make() : std::nullopt;
    const bool written = bytes && files::writeAtomically(job.path, *bytes, error);
    if (job.done) job.done(written, error);
}

void WriteQueue::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return ending_ || !jobs_.empty(); });
        if (jobs_.empty()) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        running_ = job.path;
        lock.unlock();
        run(job);
        job = {};  // what the maker held (a picture) goes before the readers are told
        lock.lock();
        running_.reset();
        settled_.notify_all();
    }
}

bool WriteQueue::pending(const std::filesystem::path& path) const {
    if (running_ == path) return true;
    return std::any_of(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.path == path; });
}

void WriteQueue::settle(const std::filesystem::path& path) {
    const std::filesystem::path normal = path.lexically_normal();
    std::unique_lock lock(mutex_);
    settled_.wait(lock, [&] { return !pending(normal); });
}

void WriteQueue::settleAll() {
    std::unique_lock lock(mutex_);
    settled_.wait(lock, [this] { return jobs_.empty() && !running_; });
}

}  // namespace platform
