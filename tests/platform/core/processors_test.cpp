// The processors a process may use follow its affinity, not the machine's count: a process pinned to a
// few cores splits its work over those alone.
#include "platform/core/Processors.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <vector>

namespace {

// Pins the calling thread to the first `count` processors it may use, while alive.
class Pinned {
public:
    explicit Pinned(int count) {
        sched_getaffinity(0, sizeof saved_, &saved_);
        cpu_set_t pinned;
        CPU_ZERO(&pinned);
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu)
            if (CPU_ISSET(cpu, &saved_)) {
                CPU_SET(cpu, &pinned);
                ++taken;
            }
        ok_ = sched_setaffinity(0, sizeof pinned, &pinned) == 0;
    }
    ~Pinned() { sched_setaffinity(0, sizeof saved_, &saved_); }
    bool ok() const { return ok_; }

private:
    cpu_set_t saved_;
    bool ok_ = false;
};

TEST(UsableProcessors, FollowTheAffinityOfTheProcess) {
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    const int all = CPU_COUNT(&allowed);
    EXPECT_EQ(platform::usableProcessors(), all);
    for (int count : std::vector<int>{1, 2}) {
        if (count > all) continue;
        const Pinned pinned(count);
        ASSERT_TRUE(pinned.ok());
        EXPECT_EQ(platform::usableProcessors(), count);
    }
    EXPECT_EQ(platform::usableProcessors(), all) << "back to all once unpinned";
}

}  // namespace
