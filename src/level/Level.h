// The root of a level template: spawns character and target at their markers, hands the pen to the
// hint, and fits camera and level to the screen. The screen controller must exist before it.
// The fit keeps the play area clear of the banner's strip at the bottom of every screen shape.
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
    // Where the level root was placed; the play area is PlayArea's box around it.
    float placedY() const { return placedY_; }
    // Fits the camera to the screen around the level where it was placed: the top of the screen shows
    // the line viewFor puts there, and the play area's bottom stays above the banner's strip, with the
    // view widened (never narrowed) to make room. A window resized during play takes the same path, so
    // nothing in play moves. The editor frames its pictures of a level by it.
    void frameCamera();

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

    int fittedWidth_ = 0;
    int fittedHeight_ = 0;
    float placedY_ = 0.0f;

    platform::GameObject& spawn(const platform::Template& tmpl, platform::Transform& marker,
                                const char* name);
};
