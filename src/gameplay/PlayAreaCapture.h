// The level picture the play screen asks for: the play area saved as the level's tile, and the report of a
// whole-screen capture. The play screen owns this; the picture maker above it is the one the scene wires in.
#pragma once

#include <functional>
#include <memory>

namespace platform {
class Sprite;
}

class PlayAreaCapture {
public:
    using CaptureFinishDel = std::function<void(std::shared_ptr<platform::Sprite>)>;

    CaptureFinishDel captureFinish;

    // Renders the play area (the main camera's world, no interface) off screen and saves it.
    virtual void savePlayArea(int levelIndex) = 0;

protected:
    ~PlayAreaCapture() = default;
};
