// The play scene's world without its screen: camera, tuning, the holders of obstacles and pins, the play
// area's edges and frame, and the drawing.
#include "scenes/PlayWorld.h"

#include <memory>

#include "gameplay/Adjustment.h"
#include "gameplay/DrawingManager.h"
#include "level/FixSprite.h"
#include "level/GameEdges.h"
#include "level/PlayArea.h"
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

namespace Scenes {
namespace {

using platform::Engine;
using platform::GameObject;
using platform::Vector2;

constexpr float kHalfWidth = PlayArea::kHalfWidth;
constexpr float kBottom = PlayArea::kBottom;
constexpr float kTop = PlayArea::kTop;
// The edges' triggers reach far out, so a fast ball cannot pass them in one step; only a frame of them
// is drawn, of one thickness at every screen shape, and the space beyond is quiet background.
constexpr float kEdgeThickness = 1.0f;
constexpr float kFrameThickness = 0.1f;
constexpr platform::Color kBlocked{0.9f, 0.3f, 0.25f, 0.9f};

// A flat bar of the play area's frame, in level space.
GameObject& band(Engine& e, GameObject& edges, const char* name, Vector2 centre, Vector2 size,
                 platform::Color color, int order) {
    GameObject& o = e.createObject(name, &edges);
    o.setLayer(platform::Layers::kIgnoreRaycast);
    o.transform().setLocalPosition({centre.x, centre.y, 0.0f});
    o.transform().setLocalScale({size.x, size.y, 1.0f});
    auto& sprite = o.addComponent<platform::SpriteRenderer>();
    sprite.setSprite(Art::square());
    sprite.setColor(color);
    sprite.setSortingOrder(order);
    return o;
}

// One edge: a trigger bar, undrawn.
void edgeBar(Engine& e, GameObject& edges, Vector2 centre, Vector2 size) {
    GameObject& bar = e.createObject("Edge", &edges);
    bar.setLayer(platform::Layers::kIgnoreRaycast);
    bar.transform().setLocalPosition({centre.x, centre.y, 0.0f});
    bar.transform().setLocalScale({size.x, size.y, 1.0f});
    bar.addComponent<platform::BoxCollider2D>().setTrigger(true);
    bar.addComponent<GameEdges>();
}

// The drawn frame along the play area's border, just outside it: warning stripes, so it reads as a
// hazard by pattern and lightness, not by its red alone.
void frameBar(Engine& e, GameObject& edges, Vector2 centre, Vector2 size) {
    GameObject& o = e.createObject("EdgeFrame", &edges);
    o.setLayer(platform::Layers::kIgnoreRaycast);
    o.transform().setLocalPosition({centre.x, centre.y, 0.0f});
    auto& sprite = o.addComponent<platform::SpriteRenderer>();
    sprite.setSprite(Art::hazard(size));
    sprite.setSortingOrder(50);
}

// Four bars of thickness `t` just outside the play area, one along each side: left, right, bottom, top.
template <class Bar>
void aroundPlayArea(float t, Bar bar) {
    const float height = kTop - kBottom + 2 * t;
    const float middle = (kTop + kBottom) * 0.5f;
    bar(Vector2{-kHalfWidth - t * 0.5f, middle}, Vector2{t, height});
    bar(Vector2{kHalfWidth + t * 0.5f, middle}, Vector2{t, height});
    bar(Vector2{0.0f, kBottom - t * 0.5f}, Vector2{2 * kHalfWidth + 2 * t, t});
    bar(Vector2{0.0f, kTop + t * 0.5f}, Vector2{2 * kHalfWidth + 2 * t, t});
}

// Beyond the edges, wide bands in a quieter colour than the paper, for the screens that show more than the
// play area (tall phones, wide windows). Off screen on the reference screen, where they cost nothing.
void outside(Engine& e, GameObject& edges, Vector2 centre, Vector2 size) {
    band(e, edges, "Outside", centre, size, Art::kOutside, -100);
}

std::shared_ptr<platform::PhysicsMaterial2D> material(const char* name) {
    return std::make_shared<platform::PhysicsMaterial2D>(name);
}

// The pointer object strokes are sampled from: a weightless trigger on "OnDraw" that trails the finger
// on a stiff spring, so a jittery finger still draws a smooth line.
void mousePointer(Engine& e) {
    GameObject& o = e.createObject("MousePointer");
    o.setLayer(e.layers().nameToLayer("OnDraw"));
    auto& body = o.addComponent<platform::Rigidbody2D>();
    body.setGravityScale(0.0f);
    auto& circle = o.addComponent<platform::CircleCollider2D>();
    circle.setRadius(0.5f);
    circle.setTrigger(true);
    auto& joint = o.addComponent<platform::TargetJoint2D>();
    joint.setFrequency(20.0f);
    joint.setDampingRatio(1.0f);
    joint.setMaxForce(10000.0f);
}

platform::LineRenderer& blockLine(Engine& e) {
    GameObject& o = e.createObject("BlockLine");
    auto& line = o.addComponent<platform::LineRenderer>();
    line.setPositionCount(2);
    line.setStartWidth(0.06f);
    line.setEndWidth(0.06f);
    line.setStartColor(kBlocked);
    line.setEndColor(kBlocked);
    line.setSortingOrder(16);
    o.setActive(false);
    return line;
}

// What a touch-down may not start on: level objects and dots, not strokes, the pointer or the interface.
platform::LayerMask drawBlockers(Engine& e) {
    platform::LayerMask mask = platform::Layers::kAll;
    for (int layer : {platform::Layers::kIgnoreRaycast, platform::Layers::kUI,
                      e.layers().nameToLayer("OnDraw"), e.layers().nameToLayer("Drawing")})
        mask &= ~platform::Layers::maskOf(layer);
    return mask;
}

}  // namespace

GameObject& addPlayAreaEdges(Engine& e, GameObject& parent) {
    GameObject& edges = e.createObject("Edges", &parent);
    constexpr float kFar = 40.0f;
    const float outer = kHalfWidth;
    outside(e, edges, {-outer - kFar * 0.5f, 0.0f}, {kFar, 2 * kFar});
    outside(e, edges, {outer + kFar * 0.5f, 0.0f}, {kFar, 2 * kFar});
    outside(e, edges, {0.0f, kBottom - kFar * 0.5f}, {2 * outer, kFar});
    outside(e, edges, {0.0f, kTop + kFar * 0.5f}, {2 * outer, kFar});
    aroundPlayArea(kEdgeThickness, [&](Vector2 centre, Vector2 size) { edgeBar(e, edges, centre, size); });
    aroundPlayArea(kFrameThickness, [&](Vector2 centre, Vector2 size) { frameBar(e, edges, centre, size); });
    return edges;
}

void addPlayCamera(Engine& e) {
    GameObject& o = e.createObject("Main Camera");
    o.setTag("MainCamera");
    o.transform().setPosition({0.0f, 0.0f, -10.0f});
    o.addComponent<platform::Camera>().setBackgroundColor(Art::kPaper);
}

Adjustment& addPlayTuning(Engine& e) {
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

void addPinMarkers(Engine& e) {
    constexpr float kMarkerSize = 0.2f;
    constexpr int kMarkerOrder = 4;
    auto& holder = e.createObject("FixSprite").addComponent<FixSprite>();
    holder.ObstacleFixedPointSprite = {"ObstacleFixedPointSprite", [](GameObject& root) {
                                           root.transform().setLocalScale({kMarkerSize, kMarkerSize, 1.0f});
                                           auto& r = root.addComponent<platform::SpriteRenderer>();
                                           r.setSprite(Art::pin());
                                           r.setSortingOrder(kMarkerOrder);
                                       }};
}

DrawingManager& addDrawing(Engine& e, Adjustment& adjustment) {
    mousePointer(e);
    platform::LineRenderer& refused = blockLine(e);
    GameObject& o = e.createObject("DrawingManager");
    auto& drawing = o.addComponent<DrawingManager>();
    drawing.path = e.loadTemplate("Path");
    drawing.pointTemplate = e.loadTemplate("Dot");
    drawing.massCenter = e.loadTemplate("MassCenter");
    drawing.blockLine = refused;
    drawing.lineMaterial = std::make_shared<platform::Material>("Line");
    drawing.material = adjustment.linePhysicsMaterial2D;
    drawing.layerMask = drawBlockers(e);
    // The game controller activates drawing when the level is ready.
    o.setActive(false);
    adjustment.drawingManager = &drawing;
    return drawing;
}

}  // namespace Scenes
