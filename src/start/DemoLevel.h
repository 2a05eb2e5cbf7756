// The demo level list's choice: a level name the play scene opens instead of the stored level.
#pragma once

#include <string>

namespace Demo {

class Level {
public:
    static inline std::string targetLevelName;
};

}  // namespace Demo
