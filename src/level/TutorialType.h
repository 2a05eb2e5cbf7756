// When a level's hint shows: from the start, or only once unlocked.
#pragma once

enum class TutorialType { Auto = 0, Manual = 1 };
