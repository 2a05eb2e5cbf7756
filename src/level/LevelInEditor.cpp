/*
 * Supplies a character and a target at the markers of the Level on the same object when that level
 * has none yet, then scales both by the tuning in use. awake has to find the level first, since
 * updateCATSize does nothing without it.
 */
#include "level/LevelInEditor.h"

#include "level/Character.h"
#include "level/Level.h"
#include "level/LevelTuning.h"
#include "level/Target.h"
#include "platform/core/Engine.h"

namespace {

platform::GameObject& preview(platform::Engine& engine, const platform::Template& tmpl,
                              platform::Transform& marker, const char* name) {
    platform::GameObject& object = engine.instantiate(tmpl, marker.position(), 0.0f);
    object.setName(name);
    // Once parented, the zero local position puts the object exactly on its marker.
    object.setParent(&marker.gameObject());
    object.transform().setLocalPosition({});
    return object;
}

}  // namespace

void LevelInEditor::awake() {
    level = gameObject().getComponent<Level>();
    if (!level) return;
    // A character that already exists is kept, so no second one appears beside it.
    if (!level->character && level->characterTemplate && level->characterPosition)
        level->character = preview(engine(), level->characterTemplate, *level->characterPosition, "Character")
                               .getComponent<Character>();
    if (!level->target && level->targetTemplate && level->targetPosition)
        level->target =
            preview(engine(), level->targetTemplate, *level->targetPosition, "Target").getComponent<Target>();
}

void LevelInEditor::updateCATSize() {
    // Without tuning both keep their own scale.
    if (!level || !LevelTuning::current) return;
    const float s = LevelTuning::current->characterScale;
    const float t = LevelTuning::current->targetScale;
    if (level->character) level->character->transform().setLocalScale({s, s, s});
    if (level->target) level->target->transform().setLocalScale({t, t, t});
}
