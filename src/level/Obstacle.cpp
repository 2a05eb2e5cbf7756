/*
 * Switches an obstacle between shapes by comparing the wanted shape with the one it carries, and
 * keeps its colour in step with its type. Each update either swaps components through the
 * obstacleShapeKind table or, with the shape unchanged, corrects the colour and runs the shape's
 * own upkeep. Removal reads preShape and building reads shape, so preShape may move on only after
 * both.
 */
#include "level/Obstacle.h"

#include "level/ColliderToMesh.h"
#include "level/ObstacleManager.h"
#include "level/ObstacleShapeKind.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

void Obstacle::start() {
    StartOnEditor();
    if (ObstacleManager::instance) ObstacleManager::instance->addObstacle(obstacleType, *this);
}

// Takes the present shape as already built, so components that are there before the start are not
// added again. For Custom it records the sprite shown, and followPicture then leaves the collider
// alone while customObstacleImg is that same sprite.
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
    if (obstacleShapeKind(shape).filled) {
        const auto* fill = gameObject().getComponent<ColliderToMesh>();
        return fill ? fill->color : platform::Color{};
    }
    const auto* renderer = gameObject().getComponent<platform::SpriteRenderer>();
    return renderer ? renderer->color() : platform::Color{};
}

// Goes by preShape, which tells whether the object carries a fill or a sprite renderer now.
void Obstacle::refreshColor() {
    if (!obstacleShapeKind(preShape).filled) {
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

// Removal is immediate because initTypeData may add the next shape's collider and renderer within
// the same call.
void Obstacle::deleteCurrentTypeData() {
    platform::GameObject& object = gameObject();
    obstacleShapeKind(preShape).removeRenderer(object);
    if (auto* collider = object.getComponent<platform::Collider2D>())
        object.removeComponentImmediate(*collider);
}

void Obstacle::initTypeData() {
    if (platform::Collider2D* collider = obstacleShapeKind(shape).addComponents(*this))
        collider->setSharedMaterial(physicsMaterial2D);
}

void Obstacle::updateTypeData() {
    if (getColor() != obstacleTypeToColor()) refreshColor();
    if (const auto update = obstacleShapeKind(shape).update) update(*this);
}
