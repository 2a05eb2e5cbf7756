/*
 * A constant table maps each shape to functions that add, remove, update and size its components,
 * and the lookups at the end read it by shape or by word. addComponents has to run before fit,
 * since fitPolygon and fitCustom use the component they look up without a null check. A custom
 * shape starts with no picture and gets one from fitCustom; followPicture then notices the change
 * and swaps the collider. The Obstacle's own fields carry the sprites, the materials and the last
 * seen picture between these calls.
 */
#include "level/ObstacleShapeKind.h"

#include <array>
#include <utility>

#include "level/ColliderToMesh.h"
#include "level/Obstacle.h"
#include "platform/app/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "progress/Log.h"

namespace {

using platform::GameObject;

// Obstacles draw above the edges and below the hint dashes, whichever way they were made.
constexpr int kObstacleOrder = 2;
// A picture 250 pixels wide spans 2.5 units before the object's scale applies.
constexpr float kCustomPixelsPerUnit = 100.0f;

// Removes the component at once because followPicture adds another of the same type straight
// afterwards. An object without a T is left as it is.
template <class T>
void removeNow(GameObject& object) {
    if (T* component = object.getComponent<T>()) object.removeComponentImmediate(*component);
}

// A sprite renderer in the type colour; a custom shape's picture comes later.
void addPicture(Obstacle& obstacle, std::shared_ptr<platform::Sprite> sprite) {
    auto& renderer = obstacle.gameObject().addComponent<platform::SpriteRenderer>();
    renderer.setSprite(std::move(sprite));
    renderer.setColor(obstacle.obstacleTypeToColor());
    renderer.setSortingOrder(kObstacleOrder);
}

void removePicture(GameObject& object) { removeNow<platform::SpriteRenderer>(object); }

platform::Collider2D* addSquare(Obstacle& obstacle) {
    addPicture(obstacle, obstacle.squareSprite);
    return &obstacle.gameObject().addComponent<platform::BoxCollider2D>();
}

platform::Collider2D* addCircle(Obstacle& obstacle) {
    addPicture(obstacle, obstacle.circleSprite);
    return &obstacle.gameObject().addComponent<platform::CircleCollider2D>();
}

// The collider first, so the fill finds it even before the fill wakes (as in a level template).
platform::Collider2D* addPolygon(Obstacle& obstacle) {
    GameObject& object = obstacle.gameObject();
    auto& collider = object.addComponent<platform::PolygonCollider2D>();
    // Gives the collider an outline from the start; it stays when fitPolygon gets an empty point
    // list and returns early.
    collider.setPath(0, Obstacle::kDefaultTriangle);
    object.addComponent<platform::MeshFilter>();
    object.addComponent<platform::MeshRenderer>().setSortingOrder(kObstacleOrder);
    auto& fill = object.addComponent<ColliderToMesh>();
    fill.meshRendererMaterial = obstacle.polygonMeshMaterial;
    fill.color = obstacle.obstacleTypeToColor();
    return &collider;
}

// ColliderToMesh goes first, so it is never left on the object without the filter and renderer it
// was added beside.
void removeFill(GameObject& object) {
    removeNow<ColliderToMesh>(object);
    removeNow<platform::MeshFilter>(object);
    removeNow<platform::MeshRenderer>(object);
}

// The collider traces whatever picture the renderer shows once it has one.
platform::Collider2D* addCustom(Obstacle& obstacle) {
    addPicture(obstacle, nullptr);
    return &obstacle.gameObject().addComponent<platform::PolygonCollider2D>();
}

void redrawFill(Obstacle& obstacle) {
    if (auto* fill = obstacle.gameObject().getComponent<ColliderToMesh>()) fill->draw();
}

// The renderer shows the obstacle's picture; a new picture gets a new collider traced from it.
void followPicture(Obstacle& obstacle) {
    GameObject& object = obstacle.gameObject();
    if (auto* renderer = object.getComponent<platform::SpriteRenderer>())
        renderer->setSprite(obstacle.customObstacleImg);
    // Compares the pointers, not the pixels, so the same image loaded twice counts as a new
    // picture.
    if (obstacle.customObstacleImg == obstacle.preCustomObstacleSprite) return;
    // The old collider must go before the new one is added, or the lookup by type could pick the
    // new one for removal. With the picture cleared, the object is left without a polygon
    // collider.
    removeNow<platform::PolygonCollider2D>(object);
    if (obstacle.customObstacleImg)
        object.addComponent<platform::PolygonCollider2D>().setSharedMaterial(obstacle.physicsMaterial2D);
    // Without this the collider would be rebuilt on every frame.
    obstacle.preCustomObstacleSprite = obstacle.customObstacleImg;
}

// The unit box and disc pictures match the colliders' default sizes; the object's scale sizes both.
void fitSquare(Obstacle& obstacle, const LevelData::Obstacle& data, const std::string&) {
    obstacle.transform().setLocalScale({data.size.x, data.size.y, 1.0f});
}

void fitCircle(Obstacle& obstacle, const LevelData::Obstacle& data, const std::string&) {
    // The scale is the diameter: a radius of 0.75 gives 1.5 on both axes.
    obstacle.transform().setLocalScale({2.0f * data.radius, 2.0f * data.radius, 1.0f});
}

void fitPolygon(Obstacle& obstacle, const LevelData::Obstacle& data, const std::string&) {
    if (data.points.empty()) return;
    obstacle.gameObject().getComponent<platform::PolygonCollider2D>()->setPath(0, data.points);
}

void fitCustom(Obstacle& obstacle, const LevelData::Obstacle& data, const std::string& field) {
    std::shared_ptr<platform::Sprite> picture;
    // A file that is not found is logged and leaves the picture null; the obstacle itself stays.
    if (auto path = obstacle.gameObject().engine().resources().find(data.picture, {".png"}))
        picture = platform::Sprite::loadPng(*path, kCustomPixelsPerUnit);
    else
        Log::e("LEVEL", field + ".picture: " + data.picture + " not found");
    // preCustomObstacleSprite is left alone, so followPicture sees the difference and adds a
    // collider with the obstacle's physics material.
    obstacle.customObstacleImg = picture;
    obstacle.gameObject().getComponent<platform::SpriteRenderer>()->setSprite(std::move(picture));
}

// These do nothing, so addComponents and removeRenderer can be called for None without a null
// check.
platform::Collider2D* addNothing(Obstacle&) { return nullptr; }
void removeNothing(GameObject&) {}

// None stands first because obstacleShapeKind falls back to index 0. A new entry also needs the
// array size raised.
constexpr std::array<ObstacleShapeKind, 5> kKinds{{
    {ObstacleShape::None, "", false, addNothing, removeNothing, nullptr, nullptr},
    {ObstacleShape::Square, "square", false, addSquare, removePicture, nullptr, fitSquare},
    {ObstacleShape::Circle, "circle", false, addCircle, removePicture, nullptr, fitCircle},
    {ObstacleShape::Polygon, "polygon", true, addPolygon, removeFill, redrawFill, fitPolygon},
    {ObstacleShape::Custom, "custom", false, addCustom, removePicture, followPicture, fitCustom},
}};

}  // namespace

const ObstacleShapeKind& obstacleShapeKind(ObstacleShape shape) {
    for (const ObstacleShapeKind& kind : kKinds)
        if (kind.shape == shape) return kind;
    return kKinds[0];
}

const ObstacleShapeKind* obstacleShapeNamed(std::string_view name) {
    // None has an empty name, so an empty word would otherwise match it.
    if (name.empty()) return nullptr;
    for (const ObstacleShapeKind& kind : kKinds)
        if (kind.name == name) return &kind;
    return nullptr;
}

// Follows the table's order and leaves out None: "square, circle, polygon, custom".
std::string obstacleShapeNames() {
    std::string names;
    for (const ObstacleShapeKind& kind : kKinds) {
        if (kind.name.empty()) continue;
        if (!names.empty()) names += ", ";
        names += kind.name;
    }
    return names;
}
