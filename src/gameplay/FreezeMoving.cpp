/*
 * Sets the stroke's body static or dynamic each frame from the shared freeze flag; the manager's
 * setting is read afresh every time, so switching it during play takes effect.
 */
#include "gameplay/FreezeMoving.h"

#include "gameplay/DrawingManager.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody2D.h"

void FreezeMoving::start() {
    rigiThis = gameObject().getComponent<platform::Rigidbody2D>();
    drawingManager = engine().find("DrawingManager");
}

void FreezeMoving::update() {
    if (!drawingManager || !rigiThis) return;
    const DrawingManager* manager = drawingManager->getComponent<DrawingManager>();
    if (!manager || !manager->freezeWhileDrawing) return;
    using Type = platform::Rigidbody2D::BodyType;
    rigiThis->setBodyType(freeze ? Type::Static : Type::Dynamic);
}
