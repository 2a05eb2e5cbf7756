// A level obstacle: carries the renderer and collider its shape needs, coloured by its type, and
// registers with the ObstacleManager when it starts. The per-frame shape upkeep also runs in play.
#pragma once

#include <memory>

#include "level/ObstacleShape.h"
#include "level/ObstacleType.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class Material;
class PhysicsMaterial2D;
class Sprite;
}  // namespace platform

class Obstacle : public platform::Component {
public:
    // The pivot-centred equilateral triangle of side 2 a new Polygon obstacle starts with.
    static constexpr platform::Vector2 kDefaultTriangle[3] = {
        {0.0f, 0.8660254f}, {-1.0f, -0.8660254f}, {1.0f, -0.8660254f}};
    static constexpr platform::Color kGreenColor{11.0f / 255.0f, 153.0f / 255.0f, 199.0f / 255.0f, 1.0f};

    ObstacleShape shape = ObstacleShape::None;
    // Cleared every frame while the shape is not Custom.
    std::shared_ptr<platform::Sprite> customObstacleImg;
    std::shared_ptr<platform::PhysicsMaterial2D> physicsMaterial2D;
    ObstacleType obstacleType = ObstacleType::Green;
    // The colour of a Yellow obstacle; Green ones ignore it.
    platform::Color obstacleTypeColor;
    std::shared_ptr<platform::Material> polygonMeshMaterial;
    std::shared_ptr<platform::Sprite> squareSprite;
    std::shared_ptr<platform::Sprite> circleSprite;
    // The shape whose components the object carries now.
    ObstacleShape preShape = ObstacleShape::None;
    // The sprite the Custom collider was traced from.
    std::shared_ptr<platform::Sprite> preCustomObstacleSprite;

    platform::Color obstacleTypeToColor() const;
    platform::Color getColor() const;
    void refreshColor();
    void initTypeData();
    void deleteCurrentTypeData();
    void onShapeChange();
    void updateTypeData();
    void StartOnEditor();
    virtual void UpdateOnEditor();

protected:
    void start() override;
    void update() override { UpdateOnEditor(); }

private:
    void setRendererColor(platform::Color color);
};
