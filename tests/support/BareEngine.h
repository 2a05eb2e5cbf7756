// An engine for the platform's own tests: the standard subsystems over a private folder (data in "data",
// assets in "assets" unless given), no game scenes and no game statics, headless unless asked, with an
// off-screen renderer when asked.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/core/Engine.h"
#include "support/TempFolder.h"

namespace testing_support {

struct BareEngineDef {
    int width = 1080;
    int height = 1920;
    bool headless = true;
    bool render = false;           // attach an off-screen renderer of the screen's size
    std::filesystem::path assets;  // empty: the private folder's "assets" (absent unless a test writes it)
};

class BareEngine {
public:
    explicit BareEngine(const BareEngineDef& def = {});
    ~BareEngine();
    BareEngine(const BareEngine&) = delete;
    BareEngine& operator=(const BareEngine&) = delete;

    platform::Engine& engine() { return *engine_; }
    platform::Engine* operator->() { return engine_.get(); }
    // The private folder, for files a test writes; removed after the engine.
    const TempFolder& folder() const { return folder_; }
    std::filesystem::path dataDir() const { return folder_ / "data"; }

    void step(int frames = 1);

private:
    TempFolder folder_;
    std::unique_ptr<platform::Engine> engine_;
};

}  // namespace testing_support
