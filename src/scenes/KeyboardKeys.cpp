/*
 * Sorts the frame's key presses by who should hear them: an open modal panel first, then the play
 * screen, then the start page for a back key that play leaves unhandled.
 */
#include "scenes/KeyboardKeys.h"

#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "scenes/ModalPanel.h"
#include "start/BackKey.h"
#include "ui/PlayKeys.h"

namespace Scenes {
namespace {

bool isBack(std::string_view key) { return key == "Escape" || key == "AC Back"; }
bool isNext(std::string_view key) { return key == "Return" || key == "Keypad Enter" || key == "N"; }

void handleKey(platform::Engine& engine, std::string_view key) {
    // Returns for every key while a panel is open, so R or Enter can't act on the level behind it.
    if (topModalPanel(engine)) {
        if (isBack(key)) closeTopModalPanel(engine);
        return;
    }
    if (isBack(key)) {
        if (!handlePlayKey(PlayKey::Back)) StartScene::handleBackKey();
        return;
    }
    if (key == "R") handlePlayKey(PlayKey::Restart);
    if (isNext(key)) handlePlayKey(PlayKey::Next);
}

}  // namespace

void KeyboardKeys::onInstalled(platform::Engine& engine) {
    engine.addPhaseCall(platform::Phase::BeforeFrameCalls, *this, [&engine] {
        for (const std::string& key : engine.input().keysPressed()) handleKey(engine, key);
    });
}

}  // namespace Scenes
