// The one-line JSON summary of a run: scene, level, state, ink, stored result, stars, strokes, dots.
#pragma once

#include <string>

namespace platform {
class Engine;
}

std::string runSummary(platform::Engine& engine);
