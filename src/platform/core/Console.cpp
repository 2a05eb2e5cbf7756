/*
 * Each line is printed to stdout or stderr while echo is on, then passed to the registered
 * listeners. One mutex guards the listeners, the next id and the echo flag.
 */
#include "platform/core/Console.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace platform::console {
namespace {

struct State {
    std::mutex mutex;
    std::vector<std::pair<int, Listener>> listeners;
    int nextId = 1;
    bool echo = true;
};

State& state() {
    static State s;
    return s;
}

void write(Level level, std::string_view line) {
    State& s = state();
    std::vector<std::pair<int, Listener>> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (s.echo) {
            std::FILE* out = level == Level::Error ? stderr : stdout;
            // A string_view need not end in a zero byte, so the precision bounds the read.
            std::fprintf(out, "%.*s\n", static_cast<int>(line.size()), line.data());
            std::fflush(out);
        }
        // Listeners run from this copy after the lock is released; the mutex is not recursive, so
        // a listener that logs or removes itself would otherwise deadlock.
        listeners = s.listeners;
    }
    for (auto& [id, listener] : listeners) listener(level, line);
}

}  // namespace

void info(std::string_view line) { write(Level::Info, line); }
void error(std::string_view line) { write(Level::Error, line); }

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

}  // namespace platform::console
