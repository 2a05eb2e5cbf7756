// Level files become level templates: markers, hint pictures and the level's components.
#include <string>

#include "level/DashedPicture.h"
#include "level/Level.h"
#include "level/LevelFile.h"
#include "level/LevelInEditor.h"
#include "level/TutorialSetting.h"
#include "platform/app/Resources.h"
#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/Art.h"
#include "scenes/Scenes.h"

namespace Scenes {
namespace {

using platform::GameObject;

constexpr int kHintOrder = 5;

platform::Transform& marker(platform::Engine& engine, GameObject& root, const char* name, platform::Vector2 at) {
    GameObject& o = engine.createObject(name, &root);
    o.transform().setLocalPosition({at.x, at.y, 0.0f});
    return o.transform();
}

void addHintStroke(platform::Engine& engine, GameObject& root, TutorialSetting& tutorial,
                   const LevelData::HintStroke& stroke, std::size_t index) {
    GameObject& o = engine.createObject("Dashed" + std::to_string(index), &root);
    auto& renderer = o.addComponent<platform::SpriteRenderer>();
    renderer.setColor(Art::kHint);
    renderer.setSortingOrder(kHintOrder);
    if (stroke.picture.empty()) {
        const DashedPicture dashed = makeDashedPicture(stroke.points);
        renderer.setSprite(dashed.sprite);
        o.transform().setLocalPosition({dashed.centre.x, dashed.centre.y, 0.0f});
    } else if (auto path = engine.resources().find(stroke.picture, {".png"})) {
        renderer.setSprite(platform::Sprite::loadPng(*path, DashedPicture::kPixelsPerUnit));
    }
    tutorial.allDashed.push_back(&renderer);
    tutorial.isRevert.push_back(stroke.reverse);
}

void buildLevel(const LevelData& data, GameObject& root) {
    platform::Engine& engine = root.engine();
    auto& level = root.addComponent<Level>();
    auto& tutorial = root.addComponent<TutorialSetting>();
    root.addComponent<LevelInEditor>();
    level.characterPosition = &marker(engine, root, "CharacterPosition", data.character);
    level.targetPosition = &marker(engine, root, "TargetPosition", data.target);
    level.characterTemplate = engine.loadTemplate("Character");
    level.targetTemplate = engine.loadTemplate("Target");
    level.tutorialPen = engine.loadTemplate("Pen");
    level.tutorialSetting = &tutorial;
    tutorial.tutorialType = data.tutorialType;
    tutorial.intervalTime = data.intervalTime;
    tutorial.clipTime = data.clipTime;
    for (std::size_t i = 0; i < data.hint.size(); ++i) addHintStroke(engine, root, tutorial, data.hint[i], i);
}

platform::Template loadLevel(platform::Engine& engine, std::string_view name) {
    const auto text = engine.resources().readText(name, {".json"});
    if (!text) return {};
    const std::string levelName(name.substr(name.find('/') + 1));
    auto data = parseLevelFile(*text, levelName + ".json");
    if (!data) return {};
    return {levelName, [data = std::move(*data)](GameObject& root) { buildLevel(data, root); }};
}

}  // namespace

void registerLevelLoader(platform::Engine& engine) { engine.setTemplateLoader("levels/", loadLevel); }

}  // namespace Scenes
