/*
 * Tracks ink in two stages: each move recomputes a provisional total from the current stroke's
 * points, and the release commits it as the base for the next stroke.
 */
#include "gameplay/InkController.h"

#include "gameplay/DrawingManager.h"
#include "gameplay/InkHelper.h"

void InkController::initInput() {
    inputHelper.onTouchDown = [this](platform::Vector3 p) { onTouchDown(p); };
    inputHelper.onTouchMove = [this](platform::Vector3 p) { onTouchMove(p); };
    inputHelper.onTouchUp = [this](platform::Vector3 p) { onTouchUp(p); };
}

void InkController::update() {
    inputHelper.mouseInput();
    inputHelper.touchInput();
}

bool InkController::drawingEnabled() const { return drawingManager && drawingManager->isActiveAndEnabled(); }

void InkController::onTouchDown(platform::Vector3) {}

void InkController::onTouchMove(platform::Vector3) {
    if (!drawingEnabled() || limitInk < 1 || !onInkUsing) return;
    const int points = static_cast<int>(drawingManager->newVerticies.size());
    // Recomputed from the whole stroke, not accumulated: with 30 ink committed and 20 points
    // drawn, the total is 30 + 40 = 70.
    lastonTouchMoveInkUsed = usedInk + InkHelper::drawingManagerLineToInk(points);
    onInkUsing(lastonTouchMoveInkUsed);
}

void InkController::onTouchUp(platform::Vector3) {
    if (!drawingEnabled()) return;
    usedInk = lastonTouchMoveInkUsed;
}
