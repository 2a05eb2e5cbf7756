// Owns the chapter data of the start scene: every level's stars from the stored results, each chapter's
// total, the grand total and which chapters are open, computed once when the scene is built.
// Depends on the engine, progress/ and gameplay/InkHelper.
#pragma once

#include <array>

#include "platform/core/Component.h"
#include "shared/GameState.h"
#include "start/ChapterData.h"

namespace platform {
class Text;
}

namespace StartScene {

class ChapterManager : public platform::Component {
public:
    static ChapterManager* Instance() { return _instance; }

    // The stars needed to open `chapterIndex`; `totalStar` does not change it.
    static int StarNeedToUnlock(int chapterIndex, int totalStar);
    static bool JudgeIsUnLock(int index, int starcount);

    std::array<ChapterData, 10> chapters{};
    int totalStar = 0;
    platform::Text* totalStarText = nullptr;

protected:
    void awake() override;
    void onDestroy() override;

private:
    static inline EngineOwned<ChapterManager*> _instance;
};

// True when the loaded scenes hold more than one T (inactive ones included): the duplicate guard.
template <class T>
bool hasTwin(const platform::Component& self);

}  // namespace StartScene

#include "platform/core/Engine.h"

template <class T>
bool StartScene::hasTwin(const platform::Component& self) {
    return self.engine().findObjectsOfType<T>(true).size() > 1;
}
