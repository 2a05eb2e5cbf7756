/*
 * Builds a line, echoes it under the one mutex that all callers share, then hands it to a copy of
 * the listener list once unlocked. A thread-local flag, outside that shared state, mutes the echo
 * for its own thread alone.
 */
#include "platform/core/LogChannel.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform::log {
namespace {

struct State {
    std::mutex mutex;
    std::vector<std::pair<int, Listener>> listeners;
    int nextId = 1;
    bool echo = true;
};

thread_local bool tUnechoed = false;

State& state() {
    static State s;
    return s;
}

}  // namespace

void write(Level level, std::string_view tag, std::string_view text) {
    std::string line;
    if (!tag.empty()) line.append(tag).append(": ");
    line.append(text);
    State& s = state();
    std::vector<std::pair<int, Listener>> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (s.echo && !tUnechoed) {
            std::FILE* out = level == Level::Error ? stderr : stdout;
            std::fprintf(out, "%.*s\n", static_cast<int>(line.size()), line.data());
            std::fflush(out);
        }
        // Copied so that listeners run unlocked: one that logs, adds or removes would otherwise
        // lock this mutex twice on one thread. A listener removed meanwhile may still hear this
        // line.
        listeners = s.listeners;
    }
    const Entry entry{level, tag, line};
    for (auto& [id, listener] : listeners) listener(entry);
}

int addListener(Listener listener) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.listeners.emplace_back(s.nextId, std::move(listener));
    return s.nextId++;
}

void removeListener(int id) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](const auto& entry) { return entry.first == id; });
}

void setEcho(bool echo) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

// Saving the old value lets scopes nest: ending an inner one leaves the thread muted.
Unechoed::Unechoed() : previous_(tUnechoed) { tUnechoed = true; }

Unechoed::~Unechoed() { tUnechoed = previous_; }

bool echoesHere() { return !tUnechoed; }

}  // namespace platform::log
