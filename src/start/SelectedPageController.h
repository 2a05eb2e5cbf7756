// The selection page: switches between the chapter panel (child 1), the level panel (child 2) and the
// player's own levels (child 3), and shows the level panel of the chapter just chosen. Depends on the engine and progress/.
#pragma once

#include "start/Singleton.h"

namespace StartScene {

class SelectedPageController : public Singleton<SelectedPageController> {
public:
    platform::GameObject* ChaptersGO = nullptr;
    platform::GameObject* LevelsGO = nullptr;
    platform::GameObject* MyLevelsGO = nullptr;
    platform::GameObject* topBarBg = nullptr;

    void EnterLevelPanel();
    void EnterChapterPanel();

protected:
    void start() override;

private:
    void findPanels();
    void showOnly(platform::GameObject* panel);
};

}  // namespace StartScene
