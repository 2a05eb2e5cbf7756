// Registers the game's scenes ("boot", "Start", "game", "Editor"), its shared templates and the level loader.
#pragma once

#include <functional>

#include "platform/core/Template.h"
#include "shared/SceneNames.h"

struct LevelData;

namespace platform {
class Engine;
}

namespace Scenes {

inline constexpr const char* kBoot = SceneNames::kBoot;
inline constexpr const char* kGame = SceneNames::kGame;
inline constexpr const char* kStart = SceneNames::kStart;
inline constexpr const char* kEditor = SceneNames::kEditor;

void registerAll(platform::Engine& engine);

// Scene builders, one per file.
void buildBoot(platform::Engine& engine);
void buildGame(platform::Engine& engine);
void buildStart(platform::Engine& engine);
// The house ads' persistent screens, made once at start-up.
void buildAdScreens(platform::Engine& engine);
// A tool may change each level's data after it is read (the level checker plays levels without their
// hint); the first loader registered for "levels/" is the one used.
using LevelEdit = std::function<void(LevelData&)>;
void registerLevelLoader(platform::Engine& engine, LevelEdit edit = {});
void registerPlayTemplates(platform::Engine& engine);
// The level template that the loader would make of `data`: the editor's view of the level it edits.
platform::Template levelTemplateOf(const LevelData& data);
void buildEditor(platform::Engine& engine);
// What the play screen asks of the screens above it (sounds, ads, the demo level), answered there.
void registerPlayServices(platform::Engine& engine);
void registerRatingCanvas(platform::Engine& engine);
// Scene data shared by the scenes: the analytics manager, and the consent dialog of the start scene.
void addAnalytics(platform::Engine& engine);
void addConsent(platform::Engine& engine);
// For an authoring run, after registerAll: the play scene with the level-picture run in it.
void registerAuthoringGame(platform::Engine& engine);

}  // namespace Scenes
