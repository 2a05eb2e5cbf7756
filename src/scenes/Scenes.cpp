#include "scenes/Scenes.h"

#include "audio/AudioManager.h"
#include "platform/core/Engine.h"
#include "scenes/KeyboardKeys.h"
#include "scenes/PlayScreen.h"
#include "services/AdsManager.h"
#include "services/ServiceSettings.h"
#include "shared/GameState.h"
#include "ui/RatingPlugins.h"
#include "ui/SaveProblemNotice.h"

namespace Scenes {

void registerAll(platform::Engine& engine) {
    // Before any scene: the game state may not be installed inside a frame's phase.
    GameState::of(engine);
    engine.layers().define(8, "OnDraw");
    engine.layers().define(9, "Drawing");
    registerPlayTemplates(engine);
    registerPlayServices(engine);
    registerRatingCanvas(engine);
    registerLevelLoader(engine);
    engine.registerScene(kBoot, buildBoot);
    engine.registerScene(kStart, buildStart);
    engine.registerScene(kGame, buildGame);
    engine.registerScene(kEditor, buildEditor);
    Services::install(engine);
    engine.addSubsystem<KeyboardKeys>();
    engine.addRunAtLoad(AudioManager::InitializeAudioManager);
    engine.addRunAtLoad(RatingPlugins::InitRatingPlugins);
    engine.addRunAtLoad(buildAdScreens);
    engine.addRunAtLoad(buildNotices);
    engine.addRunAtLoad(SaveProblemNotice::install);
    // The advertising service keeps its object, and its interstitial count, across scene switches.
    engine.addRunAtLoad([](platform::Engine& e) { e.createObject("AdsManager").addComponent<AdsManager>(); });
}

}  // namespace Scenes
