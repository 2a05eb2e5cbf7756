/*
 * Builds a platform engine over a temporary folder, installs the standard subsystems and, when
 * asked, a renderer, then advances it frame by frame.
 */
#include "support/BareEngine.h"

#include "platform/render/Renderer.h"
#include "platform/runtime/StandardSubsystems.h"

namespace testing_support {

BareEngine::BareEngine(const BareEngineDef& def) : folder_("inkfall-engine") {
    platform::EngineDef engineDef;
    engineDef.assetsRoot = def.assets.empty() ? folder_ / "assets" : def.assets;
    engineDef.persistentDataPath = dataDir();
    engineDef.screenWidth = def.width;
    engineDef.screenHeight = def.height;
    engineDef.headless = def.headless;
    engine_ = std::make_unique<platform::Engine>(engineDef);
    platform::installStandardSubsystems(*engine_);
    if (def.render)
        engine_->setSubsystem(std::make_unique<platform::Renderer>(*engine_, platform::RendererDef{}));
}

// Destroys the engine while folder_ still exists; declaring folder_ before engine_ gives the same
// order without the explicit reset.
BareEngine::~BareEngine() { engine_.reset(); }

void BareEngine::step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->frame();
}

}  // namespace testing_support
