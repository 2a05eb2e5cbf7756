// Brings the first unsolved level of the chapter into view whenever the level list shows; the top of the
// list when it first opens on one of the first two levels.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "start/ScrollPlacement.h"

class ResetLevelScroll : public platform::Component {
public:
    static constexpr float kItemShare = 0.95f;

    StartScene::ScrollPlacement scrollRect;
    std::vector<platform::RectTransform*> levelsTransform;  // the ten tiles' rects, level 1 first

    void CenterToItem(platform::RectTransform* target);

protected:
    void onEnable() override;
    void start() override;
};
