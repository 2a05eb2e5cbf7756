// The one-line JSON summary of a run: scene, level, state, ink, stored result, stars, strokes, dots, and
// the music and sound switches, the ads shown and the rating prompt.
#pragma once

#include <string>

namespace platform {
class Engine;
}

std::string runSummary(platform::Engine& engine);
