/*
 * Keeps the process's one listener in an atomic, so setting and calling it may happen on different
 * threads.
 */
#include "platform/core/DurableWrites.h"

#include <atomic>

namespace platform::durableWrites {
namespace {

std::atomic<Listener> gListener{nullptr};

}  // namespace

void setListener(Listener listener) { gListener.store(listener); }

void completed() {
    if (const Listener listener = gListener.load()) listener();
}

}  // namespace platform::durableWrites
