// The five stars of the rating panel: lights the chosen number, tells the panel the grade and allows the
// confirm button; every hiding of the panel clears the choice. The lit stars are children 5 to 9.
// Depends on the engine, the UI toolkit and ui/RatingPanelManager.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

class StarChanging : public platform::Component {
public:
    std::vector<platform::GameObject*> Stars;
    platform::Button* OKBtn = nullptr;

    void ChangeStar(int index);
    // A hovering mouse: lights `count` stars without choosing them; endPreview shows the choice again.
    void previewStars(int count);
    void endPreview();
    // The panel is being hidden (not torn down at the end of the run): the next opening starts with no
    // star chosen.
    void onPanelHidden();

protected:
    void start() override;

private:
    void dimAll();
    void light(int count);

    int chosen_ = 0;
};
