/*
 * Adds the subsystems to an engine one call at a time, passing on paths from its definition and,
 * to those that take it, the engine itself.
 */
#include "platform/runtime/StandardSubsystems.h"

#include "platform/app/Application.h"
#include "platform/app/Resources.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/WriteQueue.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UISystem.h"

namespace platform {

void installStandardSubsystems(Engine& engine) {
    const EngineDef& def = engine.def();
    engine.addSubsystem<Resources>(def.assetsRoot);
    Application& app =
        engine.addSubsystem<Application>(ApplicationDef{def.assetsRoot, def.persistentDataPath});
    // The folder is asked of the Application just added, not read from def, so this line cannot
    // move above it.
    engine.addSubsystem<PreferenceStore>(std::filesystem::path(app.persistentDataPath()) / "prefs.json");
    engine.addSubsystem<WriteQueue>();
    engine.addSubsystem<PhysicsWorld>(engine);
    engine.addSubsystem<Input>(engine);
    engine.addSubsystem<Audio>();
    engine.addSubsystem<EventSystem>(engine);
    engine.addSubsystem<UISystem>(engine);
}

}  // namespace platform
