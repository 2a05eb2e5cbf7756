#include "ui/GameUIController.h"

GameUIController* GameUIController::instance = nullptr;
