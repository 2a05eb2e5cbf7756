/*
 * A tween's name counts across all objects while a runner knows only its own object's tweens, so
 * both entry points stop a name by asking each runner the engine finds.
 */
#include "platform/tween/Tween.h"

#include <cassert>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/LogChannel.h"
#include "platform/tween/TweenRunner.h"

namespace platform {
namespace {

void stopNamed(Engine& engine, std::string_view name) {
    for (TweenRunner* runner : engine.findObjectsOfType<TweenRunner>(true)) runner->stop(name);
}

}  // namespace

void moveAlongPath(GameObject& object, const TweenOptions& options) {
    if (object.destroyed()) return;
    if (options.path.empty()) {
        log::error("TWEEN", options.name + ": empty path, not started");
        return;
    }
    // Comes after the path check, so a rejected request leaves a running tween of that name alone.
    if (!options.name.empty()) stopNamed(object.engine(), options.name);
    TweenRunner* runner = object.getComponent<TweenRunner>();
    if (!runner) runner = &object.addComponent<TweenRunner>();
    runner->start(options);
}

void stopTween(std::string_view name) {
    Engine* engine = Engine::current();
    assert(engine && "stopTween needs a live engine");
    stopNamed(*engine, name);
}

}  // namespace platform
