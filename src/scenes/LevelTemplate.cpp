// Level files become level templates: markers, obstacles, pins, hint pictures and the level's components.
#include <numbers>
#include <string>
#include <vector>

#include "gameplay/Adjustment.h"
#include "level/DashedPicture.h"
#include "level/GreenObstacle.h"
#include "level/Level.h"
#include "level/LevelFile.h"
#include "level/LevelInEditor.h"
#include "level/ObstacleFixedPoint.h"
#include "level/ObstacleShapeKind.h"
#include "level/ShareFile.h"
#include "level/TutorialSetting.h"
#include "level/YellowObstacle.h"
#include "platform/app/Application.h"
#include "platform/app/Resources.h"
#include "platform/core/Engine.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/Files.h"
#include "progress/GameDataManager.h"
#include "progress/Log.h"
#include "scenes/Art.h"
#include "scenes/Scenes.h"

namespace Scenes {
namespace {

using platform::GameObject;

constexpr int kHintOrder = 5;

// Places a named child of the root at z 0 and hands back its transform, whose address buildLevel
// stores in the Level, so the marker has to live as long as the level does.
platform::Transform& marker(platform::Engine& engine, GameObject& root, const char* name,
                            platform::Vector2 at) {
    GameObject& o = engine.createObject(name, &root);
    o.transform().setLocalPosition({at.x, at.y, 0.0f});
    return o.transform();
}

// The stroke's look comes from one of two sources. Without a picture name the dashes are made from
// the points and the object moves to their centre; with one, the PNG is loaded and the object's
// position is left as created.
void addHintStroke(platform::Engine& engine, GameObject& root, TutorialSetting& tutorial,
                   const LevelData::HintStroke& stroke, const std::string& field, std::size_t index) {
    GameObject& o = engine.createObject("Dashed" + std::to_string(index), &root);
    auto& renderer = o.addComponent<platform::SpriteRenderer>();
    renderer.setColor(Art::kHint);
    renderer.setSortingOrder(kHintOrder);
    if (stroke.picture.empty()) {
        const DashedPicture dashed = makeDashedPicture(stroke.points);
        renderer.setSprite(dashed.sprite);
        o.transform().setLocalPosition({dashed.centre.x, dashed.centre.y, 0.0f});
    } else if (auto path = engine.resources().find(stroke.picture, {".png"})) {
        // The same pixels per unit as DashedPicture uses, so a drawn picture is measured on that
        // scale too.
        renderer.setSprite(platform::Sprite::loadPng(*path, DashedPicture::kPixelsPerUnit));
    } else {
        Log::e("LEVEL", field + ".picture: " + stroke.picture + " not found");
    }
    // Runs for a stroke whose picture was not found as well: allDashed and isRevert are parallel
    // lists, and entry i of both must belong to stroke i of the file.
    tutorial.allDashed.push_back(&renderer);
    tutorial.isRevert.push_back(stroke.reverse);
}

// Made on the first call and shared by every obstacle after that, so a change to this material
// shows on all of them.
std::shared_ptr<platform::Material> polygonFill() {
    static auto material = std::make_shared<platform::Material>("PolygonFill", Art::kPolygonFill);
    return material;
}

// Null while no Adjustment instance exists; any type other than Yellow gets the green material.
std::shared_ptr<platform::PhysicsMaterial2D> obstacleMaterial(ObstacleType type) {
    if (!Adjustment::instance) return nullptr;
    return type == ObstacleType::Yellow ? Adjustment::instance->yellowObstaclePhysicsMaterial2D
                                        : Adjustment::instance->greenObstaclePhysicsMaterial2D;
}

Obstacle& obstacleOf(GameObject& o, ObstacleType type) {
    if (type == ObstacleType::Yellow) return o.addComponent<YellowObstacle>();
    return o.addComponent<GreenObstacle>();
}

GameObject& addObstacle(platform::Engine& engine, GameObject& root, const LevelData::Obstacle& data,
                        const std::string& field, std::size_t index) {
    GameObject& o = engine.createObject("Obstacle" + std::to_string(index), &root);
    o.transform().setLocalPosition({data.position.x, data.position.y, 0.0f});
    // The file gives degrees and the transform is set in radians: 90 becomes 90 * pi / 180, about
    // 1.571.
    o.transform().setLocalRotation(data.angle * std::numbers::pi_v<float> / 180.0f);
    // Only a yellow obstacle gets a body here, and before its obstacle component is added. A green
    // one stays without unless addPin gives it one.
    if (data.type == ObstacleType::Yellow) o.addComponent<platform::Rigidbody2D>();
    Obstacle& obstacle = obstacleOf(o, data.type);
    obstacle.shape = data.shape;
    obstacle.obstacleType = data.type;
    obstacle.obstacleTypeColor = Art::kYellowObstacle;
    obstacle.physicsMaterial2D = obstacleMaterial(data.type);
    obstacle.polygonMeshMaterial = polygonFill();
    obstacle.squareSprite = Art::box();
    obstacle.circleSprite = Art::disc();
    // The same set-up as a shape switch in play, then sized by the file.
    obstacle.initTypeData();
    // Comes after initTypeData so that the file's sizes have the last word. A shape kind without a
    // fit function keeps what initTypeData set.
    if (const auto fit = obstacleShapeKind(data.shape).fit) fit(obstacle, data, field);
    return o;
}

// The pin holds its obstacle to the world at the pin's place; the obstacle needs a body for that.
void addPin(platform::Engine& engine, GameObject& root, const LevelData::Pin& pin, GameObject& obstacle,
            std::size_t index) {
    auto* body = obstacle.getComponent<platform::Rigidbody2D>();
    // A green obstacle reaches this point without a body. A second pin on the same obstacle finds
    // the body the first one added, so both hold the same one.
    if (!body) body = &obstacle.addComponent<platform::Rigidbody2D>();
    GameObject& o = engine.createObject("Pin" + std::to_string(index), &root);
    o.transform().setLocalPosition({pin.position.x, pin.position.y, 0.0f});
    o.addComponent<platform::SpriteRenderer>().setSprite(Art::pin());
    o.addComponent<platform::HingeJoint2D>();
    o.addComponent<ObstacleFixedPoint>().targetRigidbody2D = body;
}

// Fills an empty root from the parsed data. Obstacles come before pins, as a pin names its
// obstacle by index; fileName serves only to build the places used in messages, such as "12.json:
// hint.strokes[1]".
void buildLevel(const LevelData& data, const std::string& fileName, GameObject& root) {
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
    // Kept in file order, one entry per obstacle, so that a pin's index finds its object.
    std::vector<GameObject*> obstacles;
    for (std::size_t i = 0; i < data.obstacles.size(); ++i)
        obstacles.push_back(&addObstacle(engine, root, data.obstacles[i],
                                         fileName + ": obstacles[" + std::to_string(i) + "]", i));
    // The pin's obstacle number is used directly as a subscript, so it must lie from 0 to one less
    // than the number of obstacles by the time the data gets here.
    for (std::size_t i = 0; i < data.pins.size(); ++i)
        addPin(engine, root, data.pins[i], *obstacles[static_cast<std::size_t>(data.pins[i].obstacle)], i);
    for (std::size_t i = 0; i < data.hint.size(); ++i)
        addHintStroke(engine, root, tutorial, data.hint[i],
                      fileName + ": hint.strokes[" + std::to_string(i) + "]", i);
}

// A player's level is a file in the data folder, within a shared file's limit as it may have come as one;
// the packaged ones are among the assets.
std::optional<std::string> levelText(platform::Engine& engine, std::string_view levelName) {
    // The level being edited comes from the game data manager, not from a file; an empty text
    // counts as no level.
    if (levelName == GameDataManager::EDITED_LEVEL_TEMPLATE) {
        const std::string& edited = GameDataManager::instance().getEditedLevelForGameScene();
        if (edited.empty()) return std::nullopt;
        return edited;
    }
    const std::string_view mine = GameDataManager::PLAYER_LEVEL_TEMPLATE_PRE;
    // A name without the player prefix is a packaged level. For the others the prefix is cut off
    // and the rest becomes the file name in the player level folder.
    if (!levelName.starts_with(mine))
        return engine.resources().readText("levels/" + std::string(levelName), {".json"});
    const auto text = platform::files::readText(std::filesystem::path(engine.app().persistentDataPath()) /
                                                    GameDataManager::PLAYER_LEVEL_FOLDER /
                                                    (std::string(levelName.substr(mine.size())) + ".json"),
                                                ShareFile::kMaxBytes);
    // A text over the limit is treated like a missing file; one of exactly kMaxBytes still passes.
    if (text && text->size() > ShareFile::kMaxBytes) return std::nullopt;
    return text;
}

platform::Template loadLevel(platform::Engine& engine, std::string_view name, const LevelEdit& edit) {
    // Drops everything up to the first slash: "levels/12" has it at 6, so the name starts at 7 and
    // is "12". Without a slash, find gives npos, which plus one wraps to 0 and keeps the whole
    // name.
    const std::string levelName(name.substr(name.find('/') + 1));
    const auto text = levelText(engine, levelName);
    // A missing text and one that does not parse end alike, in an empty template.
    if (!text) return {};
    auto data = parseLevelFile(*text, levelName + ".json");
    if (!data) return {};
    // The optional edit runs once per load, before the data moves into the template, so each level
    // built from that template shows it.
    if (edit) edit(*data);
    // The closure owns the data, since the root may be built long after this call has returned.
    return {levelName, [data = std::move(*data), file = levelName + ".json"](GameObject& root) {
                buildLevel(data, file, root);
            }};
}

}  // namespace

// Captures a copy, so later changes to the caller's data do not reach the template. Messages name
// "(edited)" in place of a file.
platform::Template levelTemplateOf(const LevelData& data) {
    return {data.name, [data](GameObject& root) { buildLevel(data, "(edited)", root); }};
}

// The edit is moved into the loader and handed to loadLevel for each name the loader is asked for.
void registerLevelLoader(platform::Engine& engine, LevelEdit edit) {
    engine.setTemplateLoader("levels/", [edit = std::move(edit)](platform::Engine& e, std::string_view name) {
        return loadLevel(e, name, edit);
    });
}

}  // namespace Scenes
