// A level's hint: the dashed pictures of its solution strokes, the paths built from them, and the pen
// clips that trace them one after the other through the tween facility.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "level/TutorialType.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"
#include "shared/GameState.h"

namespace platform {
class Routine;
class SpriteRenderer;
}  // namespace platform

class TutorialSetting : public platform::Component {
public:
    static constexpr const char* kClipPrefix = "tutorialclip";

    TutorialType tutorialType = TutorialType::Manual;
    std::vector<platform::SpriteRenderer*> allDashed;
    // Per dashed picture: true follows the computed dash order, false the reverse.
    std::vector<bool> isRevert;
    float intervalTime = 0.5f;
    float clipTime = 2.0f;
    platform::Handle<platform::GameObject> penPicture;
    static inline EngineOwned<int> currentAniIndex = 0;
    std::vector<std::vector<platform::Vector3>> allPath;
    platform::TweenOptions args;

    void UpdateOnEditor();
    void StartTutorial();
    void PlayTutorialByIndex(int index, bool isContinuous);
    // Stops the clip in play where the pen is; no completion follows.
    void StopCurrentTutorial();
    // The continuation after a clip: a pause, then clip `currenAni`, or the end of the hint.
    std::unique_ptr<platform::Routine> OnMoveToEnd(int currenAni);

    static std::string clipName(int index) { return kClipPrefix + std::to_string(index); }

protected:
    void start() override;
    void update() override;

private:
    void buildPaths();
    void endTutorial();

    // Bumped by a stop, so a pause already pending plays no further clip.
    int playSerial_ = 0;
};
