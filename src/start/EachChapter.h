// One chapter tile: its title, stars out of 30, a tick per solved level, the lock and the stars it needs,
// the passed mark and the picture of its first level, all fixed when the tile is first shown.
// The tile's name holds its chapter number as its only digits. Depends on the UI toolkit and progress/.
#pragma once

#include <array>

#include "platform/core/Component.h"
#include "start/ChapterData.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace StartScene {

class EachChapter : public platform::Component {
public:
    int Index() const { return index; }
    bool IsUnlock() const { return isUnlock; }

    platform::Text* chapterName = nullptr;
    platform::GameObject* lockImgGO = nullptr;
    platform::GameObject* passSymbolGO = nullptr;
    platform::Image* ChapterSreenShot = nullptr;
    platform::Text* StarNeeded = nullptr;

    // Child 0 the picture, child 1 holds the star text, child 2 the ten level marks.
    void FindReference();

protected:
    void start() override;

private:
    int index = 0;
    bool isUnlock = false;
    std::array<bool, 10> isLevelPass{};
    ChapterData thisChapter;
    platform::GameObject* chapterImgGO = nullptr;
    platform::Text* ChapterStar = nullptr;
    platform::GameObject* levelSymbol = nullptr;
};

}  // namespace StartScene
