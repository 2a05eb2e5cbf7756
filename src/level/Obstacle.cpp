#include "level/Obstacle.h"

#include "level/ColliderToMesh.h"
#include "level/ObstacleManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace {

template <class T>
void removeNow(platform::GameObject& object) {
    if (T* component = object.getComponent<T>()) object.removeComponentImmediate(*component);
}

}  // namespace

void Obstacle::start() {
    StartOnEditor();
    if (ObstacleManager::instance) ObstacleManager::instance->addObstacle(obstacleType, *this);
}

void Obstacle::StartOnEditor() {
    preShape = shape;
    if (shape != ObstacleShape::Custom) return;
    const auto* renderer = gameObject().getComponent<platform::SpriteRenderer>();
    preCustomObstacleSprite = renderer ? renderer->sprite() : nullptr;
}

void Obstacle::UpdateOnEditor() {
    if (shape != ObstacleShape::Custom) customObstacleImg = nullptr;
    if (shape != preShape) {
        onShapeChange();
        return;
    }
    if (shape != ObstacleShape::None) updateTypeData();
}

platform::Color Obstacle::obstacleTypeToColor() const {
    return obstacleType == ObstacleType::Green ? kGreenColor : obstacleTypeColor;
}

platform::Color Obstacle::getColor() const {
    if (shape == ObstacleShape::Polygon) {
        const auto* fill = gameObject().getComponent<ColliderToMesh>();
        return fill ? fill->color : platform::Color{};
    }
    const auto* renderer = gameObject().getComponent<platform::SpriteRenderer>();
    return renderer ? renderer->color() : platform::Color{};
}

void Obstacle::refreshColor() {
    if (preShape != ObstacleShape::Polygon) {
        setRendererColor(obstacleTypeToColor());
        return;
    }
    if (auto* fill = gameObject().getComponent<ColliderToMesh>()) {
        fill->color = obstacleTypeToColor();
        fill->draw();
    }
}

void Obstacle::setRendererColor(platform::Color color) {
    if (auto* renderer = gameObject().getComponent<platform::SpriteRenderer>()) renderer->setColor(color);
}

void Obstacle::onShapeChange() {
    if (shape == ObstacleShape::None) {
        deleteCurrentTypeData();
    } else {
        if (preShape != ObstacleShape::None) deleteCurrentTypeData();
        initTypeData();
    }
    preShape = shape;
}

void Obstacle::deleteCurrentTypeData() {
    platform::GameObject& object = gameObject();
    switch (preShape) {
        case ObstacleShape::Polygon:
            removeNow<ColliderToMesh>(object);
            removeNow<platform::MeshFilter>(object);
            removeNow<platform::MeshRenderer>(object);
            break;
        case ObstacleShape::Square:
        case ObstacleShape::Circle:
        case ObstacleShape::Custom:
            removeNow<platform::SpriteRenderer>(object);
            break;
        case ObstacleShape::None:
            break;
    }
    removeNow<platform::Collider2D>(object);
}

// A sprite renderer in the type colour; the custom shape's picture is set by the per-frame update.
void Obstacle::addPicture(std::shared_ptr<platform::Sprite> sprite) {
    auto& renderer = gameObject().addComponent<platform::SpriteRenderer>();
    renderer.setSprite(std::move(sprite));
    renderer.setColor(obstacleTypeToColor());
}

void Obstacle::initTypeData() {
    platform::GameObject& object = gameObject();
    platform::Collider2D* collider = nullptr;
    switch (shape) {
        case ObstacleShape::None:
            return;
        case ObstacleShape::Square:
            addPicture(squareSprite);
            collider = &object.addComponent<platform::BoxCollider2D>();
            break;
        case ObstacleShape::Circle:
            addPicture(circleSprite);
            collider = &object.addComponent<platform::CircleCollider2D>();
            break;
        case ObstacleShape::Polygon: {
            auto& fill = object.addComponent<ColliderToMesh>();
            fill.meshRendererMaterial = polygonMeshMaterial;
            fill.color = obstacleTypeToColor();
            auto* polygon = object.getComponent<platform::PolygonCollider2D>();
            if (polygon) polygon->setPath(0, kDefaultTriangle);
            collider = polygon;
            break;
        }
        case ObstacleShape::Custom:
            addPicture(nullptr);
            collider = &object.addComponent<platform::PolygonCollider2D>();
            break;
    }
    if (collider) collider->setSharedMaterial(physicsMaterial2D);
}

void Obstacle::updateTypeData() {
    if (getColor() != obstacleTypeToColor()) refreshColor();
    if (shape == ObstacleShape::Polygon) {
        if (auto* fill = gameObject().getComponent<ColliderToMesh>()) fill->draw();
        return;
    }
    if (shape == ObstacleShape::Custom) updateCustomCollider();
}

void Obstacle::updateCustomCollider() {
    platform::GameObject& object = gameObject();
    if (auto* renderer = object.getComponent<platform::SpriteRenderer>())
        renderer->setSprite(customObstacleImg);
    if (customObstacleImg == preCustomObstacleSprite) return;
    removeNow<platform::PolygonCollider2D>(object);
    if (customObstacleImg)
        object.addComponent<platform::PolygonCollider2D>().setSharedMaterial(physicsMaterial2D);
    preCustomObstacleSprite = customObstacleImg;
}
