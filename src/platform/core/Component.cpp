/*
 * Links a component to its object and engine. Enabling calls hooks only once awake has begun on an
 * active object; before that just the flag changes, and Engine::awaken reads it.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace platform {

Transform& Component::transform() const { return object_->transform(); }

Engine& Component::engine() const { return object_->engine(); }

void Component::fixedUpdate() {
    // Marks this hook as doing nothing, so an override that calls the base version would drop out
    // of later passes.
    noFixedUpdate_ = true;
    object_->engine().hooksLeftOut_ = true;
}

void Component::update() {
    noUpdate_ = true;
    object_->engine().hooksLeftOut_ = true;
}

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && object_->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (destroyed_ || !object_->activeInHierarchy() || !awoken_) return;
    Engine& e = engine();
    if (enabled)
        e.enable(*this);
    else
        e.disable(*this);
}

Routine* Component::startRoutine(std::unique_ptr<Routine> routine) {
    return engine().schedule(*this, std::move(routine));
}

void Component::stopRoutine(Routine* routine) {
    Engine& e = engine();
    // Marked, not erased, because a routine may stop itself while resumeRoutines walks the list.
    for (auto* list : {&e.routines_, &e.newRoutines_})
        for (auto& slot : *list)
            if (slot.routine.get() == routine) slot.dead = true;
}

}  // namespace platform
