// One level tile: the game-wide level number, its stars, the solved image and the level's picture, fixed
// when the tile is first shown (and again when another chapter is chosen). The tile's name holds its
// position in the chapter as its only digits. Children by position: 1 the solved image, 2 the number
// text, 6 to 8 the stars. Depends on the UI toolkit and progress/.
#pragma once

#include <array>

#include "platform/core/Component.h"
#include "start/ChapterData.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace StartScene {

class EachLevel : public platform::Component {
public:
    platform::Image* levelScreenshot = nullptr;

    int levelIndex = 0;
    int currentChapter = 1;
    LevelData thisLevel;

    // Reads the stored chapter and the level panel's data and shows them.
    void show();

protected:
    void start() override { show(); }

private:
    std::array<platform::GameObject*, 3> stars{};
    platform::Image* isPassImg = nullptr;
    platform::Text* levelIndexText = nullptr;
};

}  // namespace StartScene
