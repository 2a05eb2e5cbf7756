// The level panel's data: the stars of the ten levels of the chapter in "CurrentChapterIndex", the header
// texts and the first unsolved level. Built when the panel first shows; a later choice of another chapter
// builds it again for that chapter. Depends on the UI toolkit and progress/.
#pragma once

#include <array>

#include "platform/core/Component.h"
#include "shared/GameState.h"
#include "start/ChapterData.h"

namespace platform {
class Text;
}

namespace StartScene {

class LevelsManager : public platform::Component {
public:
    static LevelsManager* Instance() { return _instance; }

    int currentChapterIndex = 1;
    int starCount = 0;
    int passedLevel = 0;
    std::array<LevelData, 10> levels{};
    int firstUnpassLevel = 0;  // 1-based; 0 when all ten are solved

    platform::Text* chapterName = nullptr;
    platform::Text* starCountText = nullptr;
    platform::Text* passedLevelText = nullptr;

    // Rebuilds the data, the header and the tiles when the stored chapter is not the one shown.
    void showStoredChapter();

protected:
    void awake() override;
    void onDestroy() override;

private:
    void build();

    static inline EngineOwned<LevelsManager*> _instance;
};

}  // namespace StartScene
