// The click on a level tile: stores the level (chapter from "CurrentChapterIndex", position from the
// tile's name two levels up) for the play scene and opens it. Every level of an open chapter can be played.
#pragma once

#include "start/ClickHandler.h"

class LevelClickHandler : public StartScene::ClickHandler {
public:
    void onClick(platform::GameObject& pressed) override;
};
