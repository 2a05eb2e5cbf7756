// Captures the play screen as a level picture. For now only the completion callback the game
// controller installs; capturing arrives with the screenshot work.
#pragma once

#include <functional>
#include <memory>

#include "gameplay/Singleton.h"

namespace platform {
class Sprite;
}

class ScreenShotCapture : public Singleton<ScreenShotCapture> {
public:
    using CaptureFinishDel = std::function<void(std::shared_ptr<platform::Sprite>)>;

    CaptureFinishDel captureFinish;
};
