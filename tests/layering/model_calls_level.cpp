// The store reading a level file itself: the model floor knows nothing of levels.
#include "level/LevelFile.h"

int main() { return parseLevelFile("{}", "Level_1.json") ? 0 : 1; }
