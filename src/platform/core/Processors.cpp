#include "platform/core/Processors.h"

#include <algorithm>
#include <thread>

#include "platform/core/Threads.h"

#if defined(__linux__)
#include <sched.h>
#endif

namespace platform {

int usableProcessors() {
    // A build that cannot start threads has the one it runs on.
    if constexpr (!kHaveThreads) return 1;
#if defined(__linux__)
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return std::max(1, CPU_COUNT(&allowed));
#endif
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

}  // namespace platform
