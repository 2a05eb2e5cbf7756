// The play scene "game". Creation order matters: the screen controller and the tuning exist before
// the game controller loads the level, since the level's set-up reads both.
#include <memory>

#include "gameplay/Adjustment.h"
#include "gameplay/DrawingManager.h"
#include "gameplay/GameController.h"
#include "gameplay/InkController.h"
#include "level/GameEdges.h"
#include "level/ObstacleManager.h"
#include "level/ScreenShotRegion.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "scenes/Art.h"
#include "scenes/Scenes.h"
#include "screenshots/ScreenShotCapture.h"
#include "ui/GameUIController.h"

namespace Scenes {
namespace {

using platform::Engine;
using platform::GameObject;
using platform::Vector2;

// The play area in level space; the edges sit just outside what a portrait screen shows.
constexpr float kHalfWidth = 2.35f;
constexpr float kBottom = -3.9f;
constexpr float kTop = 5.2f;
constexpr float kEdgeThickness = 1.0f;

void camera(Engine& e) {
    GameObject& o = e.createObject("Main Camera");
    o.setTag("MainCamera");
    o.transform().setPosition({0.0f, 0.0f, -10.0f});
    o.addComponent<platform::Camera>().setBackgroundColor(Art::kPaper);
}

void edgeBox(GameObject& o, Vector2 centre, Vector2 size) {
    auto& box = o.addComponent<platform::BoxCollider2D>();
    box.setSize(size);
    box.setOffset(centre);
    box.setTrigger(true);
}

GameObject& screenController(Engine& e) {
    GameObject& ui = e.createObject("GameUI");
    auto& controller = ui.addComponent<GameUIController>();
    GameObject& edges = e.createObject("Edges", &ui);
    edges.setLayer(platform::Layers::kIgnoreRaycast);
    const float t = kEdgeThickness;
    const float height = kTop - kBottom + 2 * t;
    const float middle = (kTop + kBottom) * 0.5f;
    edgeBox(edges, {-kHalfWidth - t * 0.5f, middle}, {t, height});
    edgeBox(edges, {kHalfWidth + t * 0.5f, middle}, {t, height});
    edgeBox(edges, {0.0f, kBottom - t * 0.5f}, {2 * kHalfWidth + 2 * t, t});
    edgeBox(edges, {0.0f, kTop + t * 0.5f}, {2 * kHalfWidth + 2 * t, t});
    edges.addComponent<GameEdges>();
    controller.eitorEdges = &edges;
    return ui;
}

std::shared_ptr<platform::PhysicsMaterial2D> material(const char* name) {
    return std::make_shared<platform::PhysicsMaterial2D>(name);
}

Adjustment& tuning(Engine& e) {
    auto& a = e.createObject("Adjustment").addComponent<Adjustment>();
    a.characterFriction = 0.3f;
    a.characterBounciness = 0.1f;
    a.characterScale = 0.44f;
    a.characterMass = 1.0f;
    a.targetScale = 0.7f;
    a.greenObstacleFriction = 0.5f;
    a.yellowObstacleFriction = 0.5f;
    a.yellowObstacleMass = 1.0f;
    a.yellowAngularDrag = 0.5f;
    a.lineFriction = 0.6f;
    a.lineBounciness = 0.0f;
    a.lineThickness = 0.16f;
    a.lineMass = 1.0f;
    a.characterPhysicsMaterial2D = material("Character");
    a.targetPhysicsMaterial2D = material("Target");
    a.greenObstaclePhysicsMaterial2D = material("GreenObstacle");
    a.yellowObstaclePhysicsMaterial2D = material("YellowObstacle");
    a.linePhysicsMaterial2D = material("Line");
    return a;
}

platform::Collider2D& screenShotRegion(Engine& e) {
    GameObject& o = e.createObject("ScreenShotRegion");
    o.setLayer(platform::Layers::kIgnoreRaycast);
    o.transform().setPosition({0.0f, -100.0f, 0.0f});
    auto& region = o.addComponent<platform::CircleCollider2D>();
    region.setRadius(1.0f);
    region.setTrigger(true);
    o.addComponent<ScreenShotRegion>();
    return region;
}

}  // namespace

void buildGame(Engine& e) {
    camera(e);
    e.createObject("EventSystem").addComponent<platform::EventSystem>();
    screenController(e);
    Adjustment& adjustment = tuning(e);
    e.createObject("ObstacleManager").addComponent<ObstacleManager>();
    auto& capture = e.createObject("ScreenShotCapture").addComponent<ScreenShotCapture>();
    platform::Collider2D& region = screenShotRegion(e);

    GameObject& drawingObject = e.createObject("DrawingManager");
    auto& drawing = drawingObject.addComponent<DrawingManager>();
    drawingObject.setActive(false);
    adjustment.drawingManager = &drawing;

    auto& ink = e.createObject("InkController").addComponent<InkController>();
    ink.drawingManager = &drawing;

    auto& controller = e.createObject("GameController").addComponent<GameController>();
    controller.drawingManager = &drawing;
    controller.inkController = &ink;
    controller.screenShotCapture = &capture;
    controller.screenShotRegion = &region;
    controller.effectTargetShow = e.loadTemplate("TargetShow");
    controller.effectTargetShow2 = e.loadTemplate("TargetShow2");
    controller.effectTargetHide = e.loadTemplate("TargetHide");
    controller.effectTargetBomb = e.loadTemplate("TargetBomb");
    controller.effectCharacterBomb = e.loadTemplate("CharacterBomb");
}

}  // namespace Scenes
