// The root of a level template: spawns character and target at their markers, hands the pen to the
// hint, and fits camera and level to the screen. The screen controller must exist before it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Template.h"

namespace platform {
class Transform;
}
class Character;
class Target;
class TutorialSetting;

class Level : public platform::Component {
public:
    platform::Transform* characterPosition = nullptr;
    platform::Transform* targetPosition = nullptr;
    platform::Template characterTemplate;
    platform::Template targetTemplate;
    TutorialSetting* tutorialSetting = nullptr;
    platform::Template tutorialPen;
    platform::Handle<Character> character;
    platform::Handle<Target> target;

    void setView();

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    struct View {
        float size;  // the camera's orthographic size
        float y;     // where the level sits below the camera
    };
    static View viewFor(int screenWidth, int screenHeight);
    // A window resized during play: the camera takes the view a load at the new size would give, and
    // the level stays where it was placed, so nothing in play moves.
    void followScreenSize();

    int fittedWidth_ = 0;
    int fittedHeight_ = 0;
    float placedY_ = 0.0f;

    platform::GameObject& spawn(const platform::Template& tmpl, platform::Transform& marker,
                                const char* name);
};
