// The play scene of an authoring run: the game's own, with the run that photographs each level and the
// middle-button capture. Only an authoring run registers it; the game never needs it.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "scenes/Scenes.h"
#include "screenshots/EasyScreenShot.h"
#include "screenshots/ScreenShotHelper.h"

namespace Scenes {

void registerAuthoringGame(platform::Engine& engine) {
    engine.registerScene(kGame, [](platform::Engine& e) {
        buildGame(e);
        platform::GameObject& tools = e.createObject("ScreenShotHelper");
        // The play screen's interface (top bar, ink display, dialogs, menu, toast) and the house ads' banner,
        // which arrives whenever its network is ready. The ads' canvas survives the reloads: hidden once, it
        // stays hidden (and is not found again) for the rest of the run.
        tools.addComponent<ScreenShotHelper>().UIs = {e.find("Canvas"), e.find("HouseAds")};
        tools.addComponent<EasyScreenShot>();
    });
}

}  // namespace Scenes
