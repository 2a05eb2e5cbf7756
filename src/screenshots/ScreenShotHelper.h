// The authoring run that makes the packaged level pictures: placed in the play scene, it reloads the scene
// once, then photographs each level of its range 2 s after the level shows, without the interface and
// without the dashes of a hint that shows by itself, and loads the next level. The run's state is static,
// so it carries over the reloads; it is reset only when the program restarts.
// Depends on the engine, gameplay/ (the running controller and its delayed callbacks), level/ (the hint),
// progress/ and FrameCapture.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "shared/GameState.h"

namespace platform {
class GameObject;
}

class ScreenShotHelper : public platform::Component {
public:
    // The run's default range is 1..kLastLevel.
    static constexpr int kLastLevel = 20;
    // A level picture's size, the tiles' size: the 1080 x 1920 reference screen shrunk by 4.
    static constexpr int kPictureWidth = 270;
    static constexpr int kPictureHeight = 480;
    static constexpr float kCaptureDelay = 2.0f;

    // The next level to photograph.
    static inline EngineOwned<int> level = 1;
    // The last level photographed.
    static inline EngineOwned<int> lastLevel = kLastLevel;
    static inline EngineOwned<bool> isBegin = false;

    // The interface objects hidden in the frame of each capture.
    std::vector<platform::Handle<platform::GameObject>> UIs;

    // The run photographs first..last; call before it begins.
    static void setRange(int first, int last);
    // The last picture of the range is written.
    static bool finished() { return isBegin && level > lastLevel; }

    void go();
    // The packaged pictures' folder: the app's data path (the authoring checkout's assets) +
    // "/LevelScreenShots".
    std::string getPath() const;
    void hideUIs();

protected:
    void start() override;

private:
    void capture();
    void hideAutoHint();
    // The whole factor that shrinks this screen to a level picture; 0 when none does.
    int shrinkFactor() const;
};
