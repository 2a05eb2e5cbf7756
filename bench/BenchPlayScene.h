// The play scene on a level (1 unless told) for the benchmarks, quiet, with its data away from the
// player's; with the off-screen renderer when `render` is set, headless otherwise.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/core/LogChannel.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/StandardSubsystems.h"
#include "progress/GameDataManager.h"
#include "scenes/Scenes.h"

namespace bench_support {

// The engine with the game's scenes and the level stored, before the play scene is built.
inline std::unique_ptr<platform::Engine> playEngine(bool render, int level = 1) {
    platform::log::setEcho(false);
    platform::EngineDef def;
    def.assetsRoot = INKFALL_SOURCE_ASSETS;
    def.persistentDataPath = std::filesystem::temp_directory_path() / "inkfall-bench";
    auto engine = std::make_unique<platform::Engine>(def);
    platform::installStandardSubsystems(*engine);
    if (render) engine->setSubsystem(std::make_unique<platform::Renderer>(*engine, platform::RendererDef{}));
    Scenes::registerAll(*engine);
    GameDataManager::instance().setLevelForGameScene(level);
    return engine;
}

inline std::unique_ptr<platform::Engine> playScene(bool render, int level = 1) {
    auto engine = playEngine(render, level);
    engine->startWith(Scenes::kGame);
    return engine;
}

}  // namespace bench_support
