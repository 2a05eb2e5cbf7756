/*
 * Turns a press of the finger into a physics body: a stroke when the finger travels, a dot when it
 * hardly moves. Each frame update passes the press on to the touch-down, move and touch-up
 * handlers. A stroke is made as a trigger at the first real movement, grows point by point, and
 * gets its mass, centre and dynamic body at release. Its points are kept in newVerticies and
 * newVerticies_, posCount is the index of the last accepted one, and builder_ makes the outline
 * from them. finishStroke has to run before settleFinishedStroke, which decides whether the body
 * may move.
 */
#include "gameplay/DrawingManager.h"

#include <cmath>
#include <string>

#include "gameplay/Adjustment.h"
#include "gameplay/DrawnStroke.h"
#include "gameplay/FreezeMoving.h"
#include "level/Target.h"
#include "platform/core/Engine.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TargetJoint2D.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "progress/Log.h"

namespace {

using platform::Vector2;
using platform::Vector3;

// How far the finger must leave the touch-down point before a stroke begins.
constexpr float kBeginDistance = 0.05f;
constexpr platform::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

}  // namespace

void DrawingManager::start() {
    const int onDraw = engine().layers().nameToLayer("OnDraw");
    if (onDraw >= 0)
        engine().physics().ignoreLayerCollision(onDraw, onDraw);
    else
        Log::e("DRAW", "the layer \"OnDraw\" is not defined; the stroke in progress collides with itself");
    mousePointer = engine().find("MousePointer");
    cloneNumber = 0;
    // A press cut off by the last scene switch must not hold this scene's strokes still.
    FreezeMoving::freeze = false;

    // These assignments override whatever the fields held before start. widthStart, widthEnd and
    // massScale are left out on purpose of order: Adjustment's setConfigure writes them, and a
    // value set here could undo it.
    colorStart = kGrey;
    colorEnd = kGrey;
    verticesDistance = 0.1f;
    lifeTime = 2.0f;
    fixedPosition = false;
    isPermanent = true;
    massCenterPrecision = 100;
    colliderType = ColliderTypeChoices::Polygon_Collider;
    showMassCenter = false;
    freezeWhileDrawing = false;
    dynamicMass = true;
    gravityScale = 1.0f;
    posCount = 0;

    // Stroke lines live in their object's space so they move with the body once it is dynamic.
    if (path) {
        // The old template is captured by copy because path itself is replaced by the new one,
        // which builds the old object first and then adjusts its line.
        path = platform::Template(path.name(), [base = path, look = lineMaterial](platform::GameObject& o) {
            base.build(o);
            if (auto* line = o.getComponent<platform::LineRenderer>()) {
                line->setUseWorldSpace(false);
                line->setMaterial(look);
            }
        });
    }
    posCount = 0;
}

void DrawingManager::fixedUpdate() {
    if (!mousePointer) return;
    // The joint pulls the pointer towards the finger instead of placing it there, so
    // pointerPosition can trail fingerWorldPosition while a stroke is drawn.
    if (auto* joint = mousePointer->getComponent<platform::TargetJoint2D>())
        joint->setTarget(fingerWorldPosition().xy());
}

void DrawingManager::update() {
    if (isClickOnUI()) return;
    // Refreshed before the handlers run, since initCanDraw refuses to draw wherever this finds a
    // collider.
    mouseRay = engine().physics().overlapPoint(fingerWorldPosition().xy(), layerMask);
    if (fixGetMouseButtonDown()) {
        onTouchDown();
        touchSeen_ = true;
    }
    // A press that began over the interface belongs to it: its moves and release draw nothing.
    if (!touchSeen_) return;
    if (fixGetMouseButton()) onTouchMove();
    if (fixGetMouseButtonUp()) {
        onTouchUp();
        touchSeen_ = false;
    }
}

void DrawingManager::onTouchDown() {
    // A stroke whose release fell on the interface is finished now rather than left as a ghost line.
    if (strokeOpen_) {
        // Has to come before newVerticies is cleared below, because the old stroke's collider and
        // mass are still to be built from those points.
        finishStroke();
        settleFinishedStroke();
    }
    FreezeMoving::freeze = true;
    prepareDrawFinish = false;
    newVerticies.clear();
    canDraw = true;
    isBeginDrawOnTouch = false;
    initCanDraw();
    if (canDraw) initDrawWhenTouch();
}

void DrawingManager::initCanDraw() {
    // This method can only withdraw permission, so both callers set canDraw to true first.
    if (mouseRay) canDraw = false;
    if (input().firstFingerOverInterface()) canDraw = false;
}

void DrawingManager::initDrawWhenTouch() {
    newVerticies.clear();
    newVerticies.push_back({0.0f, 0.0f});
    movePointerTo(fingerWorldPosition());
    touchDownPosition = pointerPosition().xy();
}

void DrawingManager::onTouchMove() {
    // Until a stroke has begun, permission is worked out afresh on every move, so a press that
    // started on a blocked spot can still draw once the finger leaves it. After prepareDraw has
    // set the flag, passing over such a spot no longer stops the stroke here; canPassWhenDraw
    // takes over that check.
    if (!prepareDrawFinish) {
        canDraw = true;
        initCanDraw();
    }
    if (!canDraw) return;
    if (isBeginDrawOnTouch) {
        drawing();
        return;
    }
    // A finger 0.04 units from the touch-down point starts nothing yet, while one at 0.06 does. If
    // the press ends before this is passed, onTouchUp makes a dot.
    if (Vector2::distance(fingerWorldPosition().xy(), touchDownPosition) <= kBeginDistance) return;
    isBeginDrawOnTouch = true;
    prepareDraw();
}

void DrawingManager::prepareDraw() {
    // Puts the pointer exactly on the finger, because the stroke's first point is read from the
    // pointer and not from the finger.
    movePointerTo(fingerWorldPosition());
    setPointerTrigger();
    if (mousePointer) mousePointer->transform().setLocalScale({widthEnd, widthEnd, widthEnd});
    StarTemplate();
    // The sum and its count are built up at release and divided there, so leftovers from an
    // earlier stroke would shift this one's centre of mass.
    centerOfMassCount = 0;
    centerOfMass = {0.0f, 0.0f};
    prepareDrawFinish = true;
}

void DrawingManager::StarTemplate() {
    if (!path) {
        Log::e("DRAW", "no stroke template; nothing is drawn");
        return;
    }
    const Vector3 at = pointerPosition();
    platform::GameObject& made = engine().instantiate(path, at, 0.0f);
    made.setName("Drawing" + std::to_string(cloneNumber));
    // The name and the number both take the value before the increment, which is why DestroyPath
    // looks for cloneNumber - 1 as the newest stroke.
    made.addComponent<DrawnStroke>().number = cloneNumber;
    ++cloneNumber;
    clone = made;
    strokeOpen_ = true;
    // A stroke whose release was never seen left its index behind; every stroke starts at 0.
    posCount = 0;

    pathLineRenderer = made.getComponent<platform::LineRenderer>();
    pathRigidbody = made.getComponent<platform::Rigidbody2D>();
    if (pathRigidbody) {
        pathRigidbody->setBodyType(platform::Rigidbody2D::BodyType::Kinematic);
        pathRigidbody->setGravityScale(gravityScale);
    }
    // The object is moved to the origin after being made at the pointer, so its local points equal
    // world points: a pointer at (2, 1) gives a first point of (2, 1). DrawVisibleLine depends on
    // this when it compares stored points with the pointer and casts rays from them.
    made.transform().setPosition({0.0f, 0.0f, 0.0f});
    made.transform().setRotation(0.0f);
    if (pathRigidbody) pathRigidbody->setCenterOfMass({0.0f, 0.0f});

    if (pathLineRenderer) {
        pathLineRenderer->setStartColor(colorStart);
        pathLineRenderer->setEndColor(colorEnd);
        pathLineRenderer->setStartWidth(widthStart);
        pathLineRenderer->setEndWidth(widthEnd);
    }
    newVerticies.clear();
    newVerticies_.clear();
    newVerticies2.clear();
    // Needs posCount at 0, as it writes the vertex at that index.
    appendLineVertex(at);
    const Vector2 first = (at - made.transform().position()).xy();
    newVerticies.push_back(first);
    newVerticies_.push_back(first);
    builder_.begin(widthStart, widthEnd, first);

    auto* polygon = made.getComponent<platform::PolygonCollider2D>();
    auto* edge = made.getComponent<platform::EdgeCollider2D>();
    if (colliderType == ColliderTypeChoices::Polygon_Collider) {
        // Only the collider of the chosen type may stay, otherwise the template's other shape
        // would remain part of the finished body.
        if (edge) made.removeComponentImmediate(*edge);
        pathPolygonCollider = polygon;
        // newVerticies2 has just been cleared, so this replaces the template's own outline with an
        // empty one until the first segment exists.
        if (polygon) polygon->setPath(0, newVerticies2);
    } else {
        if (polygon) made.removeComponentImmediate(*polygon);
        pathEdgeCollider = edge;
        if (edge) edge->setPoints(newVerticies);
    }
    // While it is drawn, the stroke neither collides nor moves.
    if (pathPolygonCollider) pathPolygonCollider->setTrigger(true);
    if (pathEdgeCollider) pathEdgeCollider->setTrigger(true);
}

void DrawingManager::drawing() { DrawVisibleLine(); }

void DrawingManager::DrawVisibleLine() {
    if (!clone || newVerticies_.empty() || newVerticies.empty()) return;
    const Vector3 pointer = pointerPosition();
    // posCount indexes the last accepted point, so newVerticies_ must hold exactly posCount + 1
    // entries. A pointer within 0.1 units of that point adds nothing, which keeps the points from
    // crowding when the finger is slow.
    if (Vector2::distance(pointer.xy(), newVerticies_[static_cast<std::size_t>(posCount)]) <=
        verticesDistance)
        return;
    const Vector2 last = newVerticies.back();
    // When something stands in the way, no point is added and the block line runs from the last
    // accepted point to the finger. The stroke stays open and goes on from that same point once
    // the straight way to the pointer is clear.
    if (!canPassWhenDraw(last, pointer.xy())) {
        setBlockLine(Vector3(last, 0.0f), fingerWorldPosition());
        return;
    }
    setBlockLineVisiable(false);
    // Raised before the vertex is appended, since appendLineVertex sizes the line to posCount + 1
    // and writes at posCount.
    ++posCount;
    appendLineVertex(pointer);
    const Vector2 local = (pointer - clone->transform().position()).xy();
    newVerticies_.push_back(local);
    newVerticies.push_back(local);
    if (colliderType == ColliderTypeChoices::Polygon_Collider)
        rebuildLiveOutline();
    else if (pathEdgeCollider)
        pathEdgeCollider->setPoints(newVerticies);
}

void DrawingManager::rebuildLiveOutline() {
    colliderAngle = builder_.addPoint(newVerticies.back());
    // A knotted stroke piles hundreds of pieces over the spots it scribbles on, and the broad-phase would
    // pair each new piece with every one of them. The stroke meets nothing while it is drawn, so it
    // leaves the broad-phase until its release.
    if (builder_.knotted() && pathRigidbody && pathRigidbody->simulated()) pathRigidbody->setSimulated(false);
    builder_.applyTo(newVerticies2, pathPolygonCollider.get(), material);
}

bool DrawingManager::canPassWhenDraw(Vector2 begin, Vector2 end) {
    // Switches the block line on before the result is known. The caller hides it again when the
    // way is clear, so a new caller would have to do the same.
    if (blockLine && !blockLine->gameObject().activeSelf()) blockLine->gameObject().setActive(true);
    const Vector2 along = end - begin;
    const auto hits =
        engine().physics().raycastAll(begin, along, along.length(), platform::Layers::kDefaultRaycast);
    for (const platform::RaycastHit2D& hit : hits) {
        platform::GameObject& hitObject = hit.collider->gameObject();
        if (mousePointer.get() == &hitObject) continue;
        // Strokes may cross each other, and the one being drawn has a collider too, which would
        // otherwise block its own next segment.
        if (hitObject.getComponent<DrawnStroke>()) continue;
        if (hitObject.getComponent<Target>()) continue;
        return false;
    }
    return true;
}

void DrawingManager::setBlockLine(Vector3 begin, Vector3 end) {
    if (!blockLine) return;
    if (blockLine->positionCount() < 2) blockLine->setPositionCount(2);
    // Both ends take the depth of the line's first vertex, so only x and y follow the stroke and
    // the line keeps its place in the drawing order.
    const float depth = blockLine->getPosition(0).z;
    blockLine->setPosition(0, {begin.x, begin.y, depth});
    blockLine->setPosition(1, {end.x, end.y, depth});
}

void DrawingManager::setBlockLineVisiable(bool visiable) {
    if (blockLine) blockLine->gameObject().setActive(visiable);
}

void DrawingManager::onTouchUp() {
    FreezeMoving::freeze = false;
    setBlockLineVisiable(false);
    if (canDraw && isBeginDrawOnTouch) {
        finishStroke();
    } else if (canDraw) {
        // Permission without a begun stroke means the finger never went beyond kBeginDistance, so
        // the press becomes a dot where the finger is now.
        const Vector3 finger = fingerWorldPosition();
        makeAPoint({finger.x, finger.y, 0.0f});
        return;
    }
    FreezeMoving::freeze = false;
    settleFinishedStroke();
}

void DrawingManager::finishStroke() {
    strokeOpen_ = false;
    setPointerTrigger();
    makeLinePhysics();
    if (clone) clone->setLayer(engine().layers().nameToLayer("Drawing"));
    posCount = 0;
    // An outline that gives no piece (input the geometry refuses) would make a body of nothing.
    const bool solid = colliderType != ColliderTypeChoices::Polygon_Collider || builder_.solid();
    // The count includes the release point that makeLinePhysics has just added, so a stroke needs
    // two accepted points before it. One accepted point plus the release gives 2, and the stroke
    // is replaced by a dot.
    if (newVerticies.size() >= 3 && (widthStart != 0.0f || widthEnd != 0.0f) && solid) return;
    // Gives the number back, so the next stroke takes the discarded one's number and name.
    --cloneNumber;
    if (clone) engine().destroy(*clone);
    const Vector3 pointer = pointerPosition();
    makeAPoint({pointer.x, pointer.y, 0.0f});
}

void DrawingManager::settleFinishedStroke() {
    if (!fixedPosition && clone) {
        clone->addComponent<FreezeMoving>();
        return;
    }
    // With fixedPosition set, this overrides the Dynamic type that makeLinePhysics gave the body,
    // hence the order of the two calls.
    if (pathRigidbody) pathRigidbody->setBodyType(platform::Rigidbody2D::BodyType::Static);
}

void DrawingManager::makeAPoint(Vector3 position) {
    if (!pointTemplate) {
        Log::e("DRAW", "no dot template; the dot is not made");
        return;
    }
    platform::GameObject& dot = engine().instantiate(pointTemplate, position);
    if (auto* sprite = dot.getComponent<platform::SpriteRenderer>()) sprite->setColor(colorStart);
    if (auto* body = dot.getComponent<platform::Rigidbody2D>()) {
        // Automatic mass is switched on just long enough to read the mass derived from the
        // collider, then off so that the scaled value holds. A derived mass of 0.5 with lineMass 2
        // gives 1; without an Adjustment the factor is 1.
        body->setUseAutoMass(true);
        const float derived = body->mass();
        body->setUseAutoMass(false);
        const float factor = Adjustment::instance ? Adjustment::instance->lineMass : 1.0f;
        body->setMass(derived * factor);
    }
    if (auto* collider = dot.getComponent<platform::Collider2D>()) collider->setSharedMaterial(material);
}

void DrawingManager::makeLinePhysics() {
    if (pathPolygonCollider) pathPolygonCollider->setTrigger(false);
    if (pathEdgeCollider) pathEdgeCollider->setTrigger(false);
    const Vector3 origin = clone ? clone->transform().position() : Vector3{};
    // The release point is added however close it lies to the last one, unlike points added while
    // drawing, so the stroke ends where the pointer was let go.
    newVerticies.push_back((pointerPosition() - origin).xy());
    const std::size_t count = newVerticies.size();

    if (colliderType == ColliderTypeChoices::Polygon_Collider) {
        // The last accepted point keeps the angle of the point before it (a lone point, the angle last
        // computed): its offset follows the last segment.
        colliderAngle = builder_.finish();
        builder_.applyTo(newVerticies2, pathPolygonCollider.get(), material);
    } else if (pathEdgeCollider) {
        pathEdgeCollider->setPoints(newVerticies);
    }

    // Passes the number of segments, one less than the points. It must run before the next line,
    // which scales the mass this call has increased.
    CalculatesPrevCenterOfMassAndMass(static_cast<float>(count - 1));
    // With dynamicMass, a body of mass 1 and a stroke of 5 points gives 1 + 4 = 5, and a massScale
    // of 2 makes it 10. Without it the mass is simply massScale, whatever the length.
    if (pathRigidbody) pathRigidbody->setMass(dynamicMass ? massScale * pathRigidbody->mass() : massScale);
    // A stroke of one point has no segment to average; it is discarded right after this.
    if (centerOfMassCount > 0) centerOfMass = centerOfMass / static_cast<float>(centerOfMassCount);
    const bool hasWidth = widthStart != 0.0f || widthEnd != 0.0f;
    // Strokes that finishStroke will discard for too few points or no width keep the centre they
    // had.
    if (pathRigidbody && count >= 3 && hasWidth) pathRigidbody->setCenterOfMass(centerOfMass);
    if (showMassCenter && massCenter && clone) {
        platform::GameObject& marker = engine().instantiate(massCenter, transform().position(), 0.0f);
        marker.setParent(clone.get());
        marker.transform().setLocalPosition(Vector3(centerOfMass, 0.0f));
        massCenterClone = marker;
    }
    if (!pathRigidbody) return;
    pathRigidbody->setBodyType(platform::Rigidbody2D::BodyType::Dynamic);
    // Dynamic first: its pieces then enter the broad-phase once, not again for the change of type.
    pathRigidbody->setSimulated(true);
}

void DrawingManager::CalculatesPrevCenterOfMassAndMass(float width) {
    StrokeBuilder::addSegmentMidpoints(newVerticies, static_cast<int>(width), massCenterPrecision, centerOfMass,
                                       centerOfMassCount);
    // Despite its name, width holds the segment count here, so longer strokes become heavier.
    // Strokes under three points gain nothing.
    if (dynamicMass && newVerticies.size() >= 3 && pathRigidbody)
        pathRigidbody->setMass(pathRigidbody->mass() + width);
}

Vector2 DrawingManager::getTouchPosition() const { return input().screenPosition(); }
bool DrawingManager::isClickOnUI() const { return input().mouseOverInterface(); }
bool DrawingManager::fixGetMouseButtonDown() const { return input().buttonDown(); }
bool DrawingManager::fixGetMouseButton() const { return input().buttonHeld(); }
bool DrawingManager::fixGetMouseButtonUp() const { return input().buttonUp(); }

Vector3 DrawingManager::fingerWorldPosition() const { return input().fingerWorldPosition(); }

Vector3 DrawingManager::pointerPosition() const {
    // Without a pointer object the finger stands in for it, so drawing still works and points are
    // read straight from the finger.
    return mousePointer ? mousePointer->transform().position() : fingerWorldPosition();
}

void DrawingManager::movePointerTo(Vector3 world) {
    if (mousePointer) mousePointer->transform().setPosition(world);
}

void DrawingManager::setPointerTrigger() {
    if (!mousePointer) return;
    // As a trigger the pointer's circle pushes nothing, so it can be dragged through bodies
    // without moving them.
    if (auto* circle = mousePointer->getComponent<platform::CircleCollider2D>()) circle->setTrigger(true);
}

float DrawingManager::lineDepth() const {
    platform::Camera* camera = platform::Camera::main(engine());
    // Depth is measured from the camera: a pointer at z 0 and a camera at z -10 give 10. Without a
    // main camera it is the pointer's own z.
    return pointerPosition().z - (camera ? camera->transform().position().z : 0.0f);
}

void DrawingManager::appendLineVertex(Vector3 at) {
    if (!pathLineRenderer) return;
    // Sizing the line to posCount + 1 also drops any vertices beyond the current one, such as
    // those a template brings along when a stroke starts.
    pathLineRenderer->setPositionCount(posCount + 1);
    pathLineRenderer->setPosition(posCount, {at.x, at.y, lineDepth()});
}
