// Headless harness: a fresh engine with the game's scenes, a private data folder, frame stepping,
// scripted pointer input in world or screen coordinates, the store and frame captures.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "support/TempFolder.h"

namespace platform {
class PreferenceStore;
class Texture;
}  // namespace platform

namespace testing_support {

struct HarnessDef {
    int width = 1080;
    int height = 1920;
    bool render = false;           // attach the software renderer (needed for captures)
    std::filesystem::path assets;  // empty: the source tree's assets
};

class Harness {
public:
    explicit Harness(const HarnessDef& def = {});
    ~Harness();

    platform::Engine& engine() { return *engine_; }
    const std::filesystem::path& dataDir() const { return folder_.path(); }

    // Stores the level to play, as choosing it would, and starts the play scene on it.
    void playLevel(int level);
    void start(std::string_view scene);
    // Asks for a reload of the current scene (as a retry does) and runs the frame that performs it.
    void reload();

    void step(int frames = 1);
    void stepSeconds(double seconds);
    // Steps until `done` holds, at most `maxFrames`; returns whether it held.
    bool stepUntil(const std::function<bool()>& done, int maxFrames);

    // Primary-button input, queued for the next frame.
    void pressAt(platform::Vector2 world);
    void moveTo(platform::Vector2 world);
    void releaseAt(platform::Vector2 world);
    platform::Vector2 toScreen(platform::Vector2 world) const;
    // Press, drag through the points one frame each (plus `framesPerPoint - 1` held frames), release.
    void drawStroke(const std::vector<platform::Vector2>& world, int framesPerPoint = 1);
    void tap(platform::Vector2 world);

    platform::PreferenceStore& store();
    platform::Texture capture();
    // Read them once the threads that log have answered (a network pass, a joined task).
    const std::vector<std::string>& errors() const { return errors_; }
    const std::vector<std::string>& infos() const { return infos_; }

private:
    TempFolder folder_;
    std::unique_ptr<platform::Engine> engine_;
    std::mutex linesMutex_;
    std::vector<std::string> errors_;
    std::vector<std::string> infos_;
    int listener_ = 0;
};

}  // namespace testing_support
