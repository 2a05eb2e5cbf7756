// The engine's one log channel: tagged lines at a level, echoed to the standard streams (information to
// stdout, errors to stderr) and heard by listeners, so tests and tools can read what was reported.
// Depends on nothing else in the engine. Safe to call from any thread.
#pragma once

#include <functional>
#include <string_view>

namespace platform::log {

enum class Level { Info, Error };

// One logged line. `tag` names the part that wrote it ("AUDIO", "LEVEL"), empty for an untagged line;
// `line` is the text as printed: "TAG: text", or the text alone when there is no tag. Both views live only
// for the listener call.
struct Entry {
    Level level;
    std::string_view tag;
    std::string_view line;
};

void write(Level level, std::string_view tag, std::string_view text);
inline void info(std::string_view tag, std::string_view text) { write(Level::Info, tag, text); }
inline void error(std::string_view tag, std::string_view text) { write(Level::Error, tag, text); }

using Listener = std::function<void(const Entry&)>;

// Returns an id for removeListener. Listeners run on the writer's thread, in the order added, outside the
// channel's lock (a listener may log).
int addListener(Listener listener);
void removeListener(int id);

// Headless runs and tests may silence the standard streams; listeners still hear every line.
void setEcho(bool echo);

// While one lives, lines written on its thread are not echoed (listeners still hear them): the chatter of
// a second engine, such as a level proof's, stays out of the game's output. A thread that an engine's part
// starts takes its starter's echo (echoesHere).
class Unechoed {
public:
    Unechoed();
    ~Unechoed();
    Unechoed(const Unechoed&) = delete;
    Unechoed& operator=(const Unechoed&) = delete;

private:
    bool previous_;
};
bool echoesHere();

}  // namespace platform::log
