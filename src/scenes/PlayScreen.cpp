#include "scenes/PlayScreen.h"

#include "platform/core/Engine.h"
#include "ui/FailDialog.h"
#include "ui/GameUIController.h"
#include "ui/Toast.h"
#include "ui/WinDialog.h"

namespace Scenes {
namespace {

using platform::Engine;
using platform::GameObject;

GameObject& inactive(Engine& e, const char* name, GameObject* parent) {
    GameObject& o = e.createObject(name, parent);
    o.setActive(false);
    return o;
}

platform::Template levelMarker() {
    return {"LevelMarker", [](GameObject& root) { root.engine().createObject("Light", &root); }};
}

WinDialog& winDialog(Engine& e, GameObject& canvas, GameUIController& screen) {
    GameObject& o = inactive(e, "WinDialog", &canvas);
    auto& dialog = o.addComponent<WinDialog>();
    dialog.lightTemplate = levelMarker();
    dialog.finishLevelInSameChapterContainer = &e.createObject("Levels", &o);
    dialog.starsContainer = &e.createObject("Stars", &o);
    dialog.StarsEffectContainer = &e.createObject("StarEffects", &o);
    for (int i = 0; i < WinDialog::kMaxStars; ++i) {
        inactive(e, "Star", dialog.starsContainer);
        inactive(e, "StarEffect", dialog.StarsEffectContainer);
    }
    dialog.adsButton = &e.createObject("Hint", &o);
    screen.adsButtons.push_back(dialog.adsButton);
    return dialog;
}

}  // namespace

void buildPlayScreen(Engine& e, GameUIController& screen) {
    GameObject& canvas = e.createObject("Canvas");
    screen.winDialog = &winDialog(e, canvas, screen);
    GameObject& fail = inactive(e, "FailDialog", &canvas);
    screen.failDialog = &fail.addComponent<FailDialog>();
    screen.toast = &inactive(e, "Toast", &canvas).addComponent<Toast>();
    screen.highLightHint = &inactive(e, "HintHighlight", &canvas);
    screen.settingsMenu = &inactive(e, "Settings", &canvas);
}

}  // namespace Scenes
