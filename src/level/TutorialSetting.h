// A level's hint: the dashed pictures of its solution strokes, the paths built from them, and the pen
// that traces them on tutorial levels.
#pragma once

#include <vector>

#include "level/TutorialType.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class SpriteRenderer;
}

class TutorialSetting : public platform::Component {
public:
    TutorialType tutorialType = TutorialType::Manual;
    std::vector<platform::SpriteRenderer*> allDashed;
    std::vector<bool> isRevert;
    float intervalTime = 0.5f;
    float clipTime = 2.0f;
    platform::GameObject* penPicture = nullptr;
    static inline int currentAniIndex = 0;
    std::vector<std::vector<platform::Vector3>> allPath;

    void StartTutorial();

protected:
    void start() override;
};
