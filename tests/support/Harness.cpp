/*
 * Runs the game's engine without a window and advances it frame by frame under a test's control.
 * The constructor hooks the log, fills the engine definition, installs the subsystems and
 * registers the scenes; start or playLevel then chooses the first scene. The pointer calls only
 * script input, so a step has to follow before the game can react, and drawStroke and tap pair the
 * two.
 */
#include "support/Harness.h"

#include <cassert>

#include "platform/core/LogChannel.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/runtime/StandardSubsystems.h"
#include "platform/store/PreferenceStore.h"
#include "progress/GameDataManager.h"
#include "scenes/Scenes.h"

namespace testing_support {
namespace {

std::filesystem::path sourceAssets() {
#ifdef INKFALL_SOURCE_ASSETS
    return INKFALL_SOURCE_ASSETS;
#else
    if (const char* env = std::getenv("INKFALL_ASSETS")) return env;
    return "assets";
#endif
}

}  // namespace

Harness::Harness(const HarnessDef& def) : folder_("inkfall-test") {
    // Lines may come from the ad network's and the analytics sink's threads too.
    listener_ = platform::log::addListener([this](const platform::log::Entry& entry) {
        std::lock_guard lock(linesMutex_);
        (entry.level == platform::log::Level::Error ? errors_ : infos_).emplace_back(entry.line);
    });
    platform::log::setEcho(false);
    platform::EngineDef engineDef;
    engineDef.assetsRoot = def.assets.empty() ? sourceAssets() : def.assets;
    engineDef.persistentDataPath = folder_.path();
    engineDef.screenWidth = def.width;
    engineDef.screenHeight = def.height;
    engineDef.headless = true;
    engine_ = std::make_unique<platform::Engine>(engineDef);
    platform::installStandardSubsystems(*engine_);
    if (def.render)
        engine_->setSubsystem(std::make_unique<platform::Renderer>(
            *engine_, platform::RendererDef{nullptr, def.width, def.height}));
    Scenes::registerAll(*engine_);
}

Harness::~Harness() {
    // The engine goes while the listener, mutex and lists still exist. Left to member order, the
    // lists would be destroyed before it, and a line logged during shutdown would land in a dead
    // vector.
    engine_.reset();
    platform::log::removeListener(listener_);
    platform::log::setEcho(true);
}

void Harness::playLevel(int level) {
    GameDataManager::instance().setLevelForGameScene(level);
    start(Scenes::kGame);
}

void Harness::start(std::string_view scene) { engine_->startWith(scene); }

void Harness::reload() {
    engine_->loadScene(engine_->sceneName());
    step();
}

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->frame();
}

void Harness::stepSeconds(double seconds) {
    // Adding 0.5 before the cut rounds to the nearest frame: with a step of 0.02, 2.1 s gives 105
    // frames even if the division lands a hair below 105.
    step(static_cast<int>(seconds / engine_->time().fixedDeltaTime + 0.5));
}

// The check comes before each frame, so a condition that already holds costs no frame, and once
// more after the last.
bool Harness::stepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        engine_->frame();
    }
    return done();
}

platform::Vector2 Harness::toScreen(platform::Vector2 world) const {
    platform::Camera* camera = platform::Camera::main(*engine_);
    assert(camera && "pointer input needs a main camera");
    return camera->worldToScreenPoint({world.x, world.y, 0.0f}).xy();
}

void Harness::pressAt(platform::Vector2 world) { engine_->input().scriptMouseDown(0, toScreen(world)); }
void Harness::moveTo(platform::Vector2 world) { engine_->input().scriptMouseMove(toScreen(world)); }
void Harness::releaseAt(platform::Vector2 world) { engine_->input().scriptMouseUp(0, toScreen(world)); }

void Harness::drawStroke(const std::vector<platform::Vector2>& world, int framesPerPoint) {
    assert(!world.empty());
    pressAt(world.front());
    step(framesPerPoint);
    // The press already placed point 0. Three points at 3 frames each take 9 frames, plus one for
    // the release.
    for (std::size_t i = 1; i < world.size(); ++i) {
        moveTo(world[i]);
        step(framesPerPoint);
    }
    releaseAt(world.back());
    step();
}

void Harness::tap(platform::Vector2 world) {
    pressAt(world);
    step();
    releaseAt(world);
    step();
}

platform::PreferenceStore& Harness::store() { return engine_->prefs(); }

platform::Texture Harness::capture() {
    assert(engine_->renderer() && "captures need HarnessDef::render");
    return engine_->renderer()->capture();
}

}  // namespace testing_support
