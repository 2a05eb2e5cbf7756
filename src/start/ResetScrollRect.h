// Brings the chapter to play into view: the first unsolved chapter when the list opens, the chapter just
// chosen when the player comes back to it, the item after the last chapter after the last level.
// Depends on the UI toolkit and progress/.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "start/ScrollPlacement.h"

namespace StartScene {

class ResetScrollRect : public platform::Component {
public:
    static constexpr float kItemShare = 4.0f / 7.0f;

    ScrollPlacement scrollRect;
    // The list items' rects, chapter 1 first; entry 10 is the item after the tenth chapter.
    std::vector<platform::RectTransform*> chapterTransform;

    void CenterToItem(platform::RectTransform* target);

protected:
    void start() override;
    void onDisable() override;
};

}  // namespace StartScene
