// A menu screen building the scenes itself: only the program does that.
#include "scenes/Scenes.h"

void rebuildScenes(platform::Engine& engine) { Scenes::registerAll(engine); }

int main() { return 0; }
