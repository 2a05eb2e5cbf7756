// A level piece telling the game controller of a contact directly instead of through LevelEvents.
#include "gameplay/GameController.h"

void tellController(platform::GameObject& character, platform::GameObject& target) {
    if (GameController::instance) GameController::instance->onCharacterMeetTarget(character, target);
}

int main() { return 0; }
