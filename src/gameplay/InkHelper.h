// Ink conversions: stroke points to ink, hint points to ink, used-ink ratio to a star grade.
#pragma once

#include <cmath>

class InkHelper {
public:
    static int drawingManagerLineToInk(int lineCount) { return lineCount * 2; }
    static int TutorialPathPointToInk(int tutorialPathPoints) {
        return static_cast<int>(static_cast<double>(tutorialPathPoints) * 2.5);
    }
    // The single-precision subtraction sets the boundaries: 0.33 -> 3 stars, 0.34 -> 2, 0.67 -> 1.
    static int usedInkToStars(float usedInk) {
        if (usedInk < 0.0f) return -1;
        const float left = 1.0f - usedInk;
        const double a = left;
        if (a > 0.66) return 3;
        if (a > 0.33) return 2;
        return 1;
    }
    // used / limit in single precision, rounded to two decimals with halves to the even neighbour: the
    // result a win stores and the share the ink bar shows.
    static float usedInkRatio(int usedInk, int limitInk) {
        const float raw = static_cast<float>(usedInk) / static_cast<float>(limitInk);
        return static_cast<float>(std::nearbyint(static_cast<double>(raw) * 100.0) / 100.0);
    }
};
