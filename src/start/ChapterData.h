// The records the chapter and level lists are built from: each level's stars and each chapter's levels,
// totals and lock. Plain values.
#pragma once

#include <array>

namespace StartScene {

struct LevelData {
    int index = 0;      // position within its chapter, 1..10
    int starCount = 0;  // 0 unsolved, else 1..3
    bool isPass() const { return starCount > 0; }
};

struct ChapterData {
    int index = 0;  // chapter number, 1..10
    std::array<LevelData, 10> allLevel{};
    bool isUnLock = false;

    bool IsPass() const {
        for (const LevelData& level : allLevel)
            if (level.starCount == 0) return false;
        return true;
    }
    int ChapterStar() const {
        int sum = 0;
        for (const LevelData& level : allLevel) sum += level.starCount;
        return sum;
    }
};

// The stars level `position` (1-based) of `chapter` shows: the grade of its stored result, 0 when unsolved.
int levelStars(int chapter, int position);

}  // namespace StartScene
