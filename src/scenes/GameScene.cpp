// The play scene "game". Creation order matters: the screen controller and the tuning exist before
// the game controller loads the level, since the level's set-up reads both.
#include <memory>

#include "gameplay/Adjustment.h"
#include "gameplay/DrawingManager.h"
#include "gameplay/GameController.h"
#include "gameplay/PlayerLevelRecorder.h"
#include "gameplay/InkController.h"
#include "level/FixSprite.h"
#include "level/GameEdges.h"
#include "level/PlayArea.h"
#include "level/ObstacleManager.h"
#include "level/ScreenShotRegion.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TargetJoint2D.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/Art.h"
#include "scenes/PlayScreen.h"
#include "scenes/PlayWorld.h"
#include "scenes/Scenes.h"
#include "screenshots/ScreenShotCapture.h"
#include "ui/GameUIController.h"

namespace Scenes {
namespace {

using platform::Engine;
using platform::GameObject;
using platform::Vector2;

// Makes a trigger circle of radius 1, parked 100 units below the origin. Being a trigger it pushes
// nothing, and its layer keeps it out of ray queries.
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

// The controller is added first because both the edges and the play screen's widgets are hooked up
// to it.
GameObject& screenController(Engine& e) {
    GameObject& ui = e.createObject("GameUI");
    auto& controller = ui.addComponent<GameUIController>();
    GameObject& edges = addPlayAreaEdges(e, ui);
    controller.eitorEdges = &edges;
    buildPlayScreen(e, controller);
    return ui;
}

}  // namespace

// Builds the parts from the bottom up and links them by plain pointers, so each part has to exist
// before the one that is given its address. The game controller comes after everything it points
// to except the recorder, which is made while its fields are being filled.
void buildGame(Engine& e) {
    addPlayCamera(e);
    // Never null here, as screenController() has just added the component.
    GameUIController& screen = *screenController(e).getComponent<GameUIController>();
    Adjustment& adjustment = addPlayTuning(e);
    e.createObject("ObstacleManager").addComponent<ObstacleManager>();
    addPinMarkers(e);
    auto& capture = e.createObject("ScreenShotCapture").addComponent<ScreenShotCapture>();
    platform::Collider2D& region = screenShotRegion(e);

    DrawingManager& drawing = addDrawing(e, adjustment);

    auto& ink = e.createObject("InkController").addComponent<InkController>();
    ink.drawingManager = &drawing;
    // The screen was built before the ink controller existed, so this link can only be set now.
    screen.inkController = &ink;

    auto& controller = e.createObject("GameController").addComponent<GameController>();
    // These fields are set after addComponent() has returned, so the controller's constructor
    // can't use them.
    controller.drawingManager = &drawing;
    controller.inkController = &ink;
    controller.screenShotCapture = &capture;
    controller.screenShotRegion = &region;
    controller.playerLevelRecorder = &e.createObject("PlayerLevelRecorder").addComponent<PlayerLevelRecorder>();
    // The effects are found by name, so each string must match the name its template is registered
    // under.
    controller.effectTargetShow = e.loadTemplate("TargetShow");
    controller.effectTargetShow2 = e.loadTemplate("TargetShow2");
    controller.effectTargetHide = e.loadTemplate("TargetHide");
    controller.effectTargetBomb = e.loadTemplate("TargetBomb");
    controller.effectCharacterBomb = e.loadTemplate("CharacterBomb");
    addAnalytics(e);
}

}  // namespace Scenes
