#include "ui/GameUIController.h"

#include "gameplay/InkController.h"

GameUIController* GameUIController::instance = nullptr;

void GameUIController::start() {
    if (inkController) inkController->onInkUsing = [this](int ink) { onInkUsing(ink); };
}
