// The demo level list: numbered tiles that open a level by name. The play scene loads
// Demo::Level::targetLevelName instead of the stored level once it is set; it stays set for the run.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Template.h"
#include "shared/GameState.h"

namespace platform {
class Text;
}

namespace Demo {

class Level : public platform::Component {
public:
    static inline EngineOwned<std::string> targetLevelName;

    platform::Text* levelIndexText = nullptr;
    int levelIndex = 0;

    void init(int index);
    // The tile's button click.
    void onClick();
};

class LevelController : public platform::Component {
public:
    platform::GameObject* levelsContainer = nullptr;
    platform::Template tile;  // carries a Demo::Level
    int levelCount = 0;

protected:
    void start() override;
};

}  // namespace Demo
