// The engine's console: information and error lines, with listeners so tests and tools can read them.
// Depends on nothing else in the engine.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform::console {

enum class Level { Info, Error };

using Listener = std::function<void(Level, std::string_view)>;

void info(std::string_view line);
void error(std::string_view line);

// Returns an id for removeListener. Listeners run on the caller's thread, in the order added.
int addListener(Listener listener);
void removeListener(int id);

// Headless runs and tests may silence the standard streams; listeners still hear every line.
void setEcho(bool echo);

}  // namespace platform::console
