// The click on a chapter tile's picture: an open chapter is stored as the one to show and the level panel
// opens; a locked one does nothing. Sits on a direct child of the tile.
#pragma once

#include "start/ClickHandler.h"

namespace StartScene {

class ChapterImgHandler : public ClickHandler {
public:
    void onClick(platform::GameObject& pressed) override;
};

}  // namespace StartScene
