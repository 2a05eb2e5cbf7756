// Turns finger movement into strokes: decides whether a touch may draw, samples points from the pointer
// object that trails the finger, keeps line and outline in step, refuses segments that cross level
// objects, and turns the finished stroke into a dynamic body (or a tap into a dot). Reads the pointer
// through StrokeInput; StrokeBuilder makes the outline and pieces of the stroke's body.
#pragma once

#include <memory>
#include <vector>

#include "gameplay/ColliderTypeChoices.h"
#include "gameplay/StrokeBuilder.h"
#include "gameplay/StrokeInput.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"
#include "shared/GameState.h"

namespace platform {
class Collider2D;
class EdgeCollider2D;
class GameObject;
class LineRenderer;
class Material;
class PhysicsMaterial2D;
class PolygonCollider2D;
class Rigidbody2D;
}  // namespace platform

class DrawingManager : public platform::Component {
public:
    platform::Handle<platform::LineRenderer> pathLineRenderer;
    platform::Handle<platform::EdgeCollider2D> pathEdgeCollider;
    platform::Handle<platform::PolygonCollider2D> pathPolygonCollider;
    platform::Handle<platform::Rigidbody2D> pathRigidbody;
    // Index in newVerticies_ of the last accepted point (line vertices minus one).
    int posCount = 0;
    // The number the next stroke object takes in its name.
    static inline EngineOwned<int> cloneNumber = 0;
    // Radians: the last outline angle computed; the final outline's last point reuses it.
    float colliderAngle = 0.0f;
    // The stroke's points in the stroke object's local space (which sits at the world origin). After a
    // touch-down that may draw it holds the placeholder (0, 0) until the stroke begins.
    std::vector<platform::Vector2> newVerticies;
    // The outline polygon of the current stroke.
    std::vector<platform::Vector2> newVerticies2;
    // One point per line vertex, for the spacing test.
    std::vector<platform::Vector2> newVerticies_;
    platform::Template path;
    platform::Template massCenter;
    platform::Handle<platform::GameObject> mousePointer;
    platform::Handle<platform::GameObject> massCenterClone;
    platform::Handle<platform::GameObject> clone;
    platform::Vector2 centerOfMass{};
    int centerOfMassCount = 0;
    // This frame's point query at the finger.
    platform::Handle<platform::Collider2D> mouseRay;
    platform::LayerMask layerMask = platform::Layers::kAll;
    bool canDraw = true;
    platform::Color colorStart;
    platform::Color colorEnd;
    std::shared_ptr<platform::PhysicsMaterial2D> material;
    float widthStart = 0.2f;
    float widthEnd = 0.2f;
    float verticesDistance = 0.1f;
    bool fixedPosition = false;
    bool isPermanent = true;
    float lifeTime = 2.0f;
    ColliderTypeChoices colliderType = ColliderTypeChoices::Polygon_Collider;
    bool showMassCenter = false;
    int massCenterPrecision = 100;
    bool dynamicMass = true;
    float massScale = 1.0f;
    float gravityScale = 1.0f;
    bool freezeWhileDrawing = false;
    platform::Handle<platform::LineRenderer> blockLine;
    std::shared_ptr<platform::Material> lineMaterial;
    platform::Template pointTemplate;
    bool prepareDrawFinish = false;
    platform::Vector2 touchDownPosition{};
    bool isBeginDrawOnTouch = false;

    void onTouchDown();
    void onTouchMove();
    void onTouchUp();
    void initCanDraw();
    void initDrawWhenTouch();
    void prepareDraw();
    void StarTemplate();
    void drawing();
    void DrawVisibleLine();
    bool canPassWhenDraw(platform::Vector2 begin, platform::Vector2 end);
    void setBlockLine(platform::Vector3 begin, platform::Vector3 end);
    void setBlockLineVisiable(bool visiable);
    void makeAPoint(platform::Vector3 position);
    void makeLinePhysics();
    // `width` is the number of accepted points, not a width.
    void CalculatesPrevCenterOfMassAndMass(float width);

    platform::Vector2 getTouchPosition() const;
    bool isClickOnUI() const;
    bool fixGetMouseButtonDown() const;
    bool fixGetMouseButton() const;
    bool fixGetMouseButtonUp() const;

protected:
    void start() override;
    void fixedUpdate() override;
    void update() override;

private:
    StrokeInput input() const { return StrokeInput(engine()); }
    platform::Vector3 fingerWorldPosition() const;
    platform::Vector3 pointerPosition() const;
    void movePointerTo(platform::Vector3 world);
    void setPointerTrigger();
    // Depth of a line vertex taken at the pointer: the pointer's depth in front of the camera.
    float lineDepth() const;
    void appendLineVertex(platform::Vector3 at);
    void rebuildLiveOutline();
    // Touch-up steps for a begun stroke: final body, layer, and a dot instead when it is too short.
    void finishStroke();
    // Touch-up steps that hold the newest stroke still, or make it static with fixedPosition.
    void settleFinishedStroke();

    // The current stroke's outline and pieces, grown point by point.
    StrokeBuilder builder_;
    // The current press had its touch-down handled (it did not begin over the interface).
    bool touchSeen_ = false;
    // A stroke has begun and its touch-up has not been handled yet.
    bool strokeOpen_ = false;
};
