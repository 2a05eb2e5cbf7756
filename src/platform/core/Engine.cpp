/*
 * Owns the game's scenes, objects, subsystems and routines, and steps them one frame at a time. A
 * frame moves the clock, runs waiting starts and physics steps, then phases, updates and routines,
 * and last frees what was destroyed and switches scene. Teardown only marks objects and
 * components; collectGarbage frees them later, so a hook can destroy things while a loop still
 * walks over them. During a build, awake calls queue until the outermost endBuild and so see the
 * finished tree. Hooks may also add objects, which is why several loops go by index.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/core/LogChannel.h"

namespace platform {
namespace {

// Kept per thread, so each thread can have its own current engine.
thread_local Engine* tCurrent = nullptr;

// Scheduled waits compare against accumulated float steps; this absorbs the rounding.
constexpr double kTimeEpsilon = 1e-9;

}  // namespace

Engine::Engine(const EngineDef& def)
    : def_(def), screenWidth_(def.screenWidth), screenHeight_(def.screenHeight) {
    assert(!tCurrent && "only one engine may be current on a thread");
    tCurrent = this;
    time_.startUnixMilliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
                                      std::chrono::system_clock::now().time_since_epoch())
                                      .count();
}

Engine::~Engine() {
    {
        // Whatever thread or scope it goes in, its objects tear down with their own engine current.
        Scope self(this);
        // Runs before the subsystems go, so teardown hooks can still reach them.
        shutdown();
        // Later subsystems may lean on earlier ones until they are gone.
        while (!subsystems_.empty()) removeSubsystem(subsystems_.back().key);
    }
    // The scope has put back the engine that was current before, which may be another one and must
    // then stay.
    if (tCurrent == this) tCurrent = nullptr;
}

Engine* Engine::current() { return tCurrent; }

Engine::Scope::Scope(Engine* engine) : previous_(tCurrent) { tCurrent = engine; }

Engine::Scope::~Scope() { tCurrent = previous_; }

// --- Scenes -----------------------------------------------------------------------------------

void Engine::registerScene(std::string name, SceneBuilder builder) {
    scenes_[std::move(name)] = std::move(builder);
}

void Engine::startWith(std::string_view sceneName) {
    if (!scenes_.contains(sceneName)) {
        log::error("ENGINE", "unknown first scene \"" + std::string(sceneName) + "\"");
        return;
    }
    buildScene(std::string(sceneName));
    if (hooksRan_) return;
    // Set before the hooks run, so a hook that calls startWith does not set them off again.
    hooksRan_ = true;
    for (auto& hook : runAtLoad_) hook(*this);
}

void Engine::loadScene(std::string_view sceneName) {
    if (!scenes_.contains(sceneName)) {
        log::error("ENGINE", "unknown scene \"" + std::string(sceneName) + "\"");
        return;
    }
    // Only noted: frame switches after its passes, so the caller's scene stays whole until then. A
    // second request in the same frame replaces the first.
    pendingScene_ = sceneName;
}

void Engine::addRunAtLoad(Hook hook) { runAtLoad_.push_back(std::move(hook)); }

void Engine::buildScene(const std::string& name) {
    sceneName_ = name;
    beginBuild();
    scenes_.find(name)->second(*this);
    endBuild();
}

void Engine::switchScene() {
    const std::string next = std::move(pendingScene_);
    // Cleared before building, because an awake in the new scene may request another one, which
    // must last until the next frame.
    pendingScene_.clear();
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        // Only roots are picked, since teardown reaches the children itself.
        if (!o.destroyed() && !o.parent() && !o.persistent()) teardown(o);
    }
    collectGarbage();
    buildScene(next);
}

// --- Objects ----------------------------------------------------------------------------------

GameObject& Engine::createObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects_.back();
    object.order_ = nextObjectOrder_++;
    if (parent) object.setParent(parent, false);
    return object;
}

// A template that never loaded (its error was logged then) gives an empty object, as a scene without its
// level runs on without it.
GameObject& Engine::emptyInstance(GameObject* parent) {
    log::error("ENGINE", "instantiating an empty template");
    return createObject("", parent);
}

GameObject& Engine::instantiate(const Template& tmpl, GameObject* parent) {
    if (!tmpl.valid()) return emptyInstance(parent);
    // Holds back awake until the tree is complete; inside an outer build, until that one ends.
    beginBuild();
    GameObject& root = createObject(tmpl.name(), parent);
    tmpl.build(root);
    endBuild();
    return root;
}

GameObject& Engine::instantiate(const Template& tmpl, Vector3 position, float rotation, GameObject* parent) {
    if (!tmpl.valid()) return emptyInstance(parent);
    beginBuild();
    GameObject& root = createObject(tmpl.name(), parent);
    tmpl.build(root);
    // Placed before endBuild, so awake already sees the position and rotation.
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    endBuild();
    return root;
}

void Engine::destroy(GameObject& object) {
    if (object.destroyed()) return;
    // The object stays live until collectGarbage. If it is queued twice, the second teardown
    // returns at once.
    pendingDestroy_.push_back(&object);
    garbage_ = true;
}

void Engine::destroyImmediate(GameObject& object) {
    if (object.destroyed()) return;
    // Hooks run now, but the memory stays until the next collectGarbage.
    teardown(object);
    garbage_ = true;
}

GameObject* Engine::find(std::string_view name) const {
    for (const auto& o : objects_)
        if (!o->destroyed() && o->name() == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

void Engine::registerTemplate(Template tmpl) {
    // Copied out before the template is moved from.
    std::string name = tmpl.name();
    templates_[std::move(name)] = std::move(tmpl);
}

Template Engine::loadTemplate(std::string_view name) {
    if (auto it = templates_.find(name); it != templates_.end()) return it->second;
    // The first matching prefix wins: with "ui/" set before "ui/menu/", the second loader is never
    // reached.
    for (auto& [prefix, loader] : templateLoaders_)
        if (name.starts_with(prefix)) return loader(*this, name);
    return {};
}

void Engine::setTemplateLoader(std::string prefix, TemplateLoader loader) {
    templateLoaders_.emplace_back(std::move(prefix), std::move(loader));
}

// --- Lifecycle --------------------------------------------------------------------------------

void Engine::endBuild() {
    assert(buildDepth_ > 0);
    if (--buildDepth_ > 0) return;
    while (!pendingAwake_.empty()) {
        std::vector<Component*> batch;
        // Swapped out because an awake may instantiate a template, whose own endBuild fills and
        // empties pendingAwake_ during this walk.
        batch.swap(pendingAwake_);
        for (Component* c : batch)
            if (!c->destroyed_ && !c->awoken_ && c->object_->activeInHierarchy()) awaken(*c);
    }
}

void Engine::onComponentAttached(Component& c) {
    listForHooks(*c.object_);
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(&c);
        return;
    }
    if (c.object_->activeInHierarchy()) awaken(c);
}

void Engine::awaken(Component& c) {
    c.awoken_ = true;
    pendingStart_.push_back(&c);
    c.awake();
    // awake may have disabled, deactivated or destroyed the component, so its state is read
    // afresh.
    if (c.enabled_ && !c.destroyed_ && c.object_->activeInHierarchy()) enable(c);
}

void Engine::enable(Component& c) {
    // Pairs each onEnable with one onDisable; the version change below makes runStarts look at its
    // waiting components again.
    if (c.enabledCalled_) return;
    c.enabledCalled_ = true;
    ++hierarchyVersion_;
    c.onEnable();
}

void Engine::disable(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    ++hierarchyVersion_;
    c.onDisable();
}

void Engine::teardownComponent(Component& c) {
    if (c.destroyed_) return;
    disable(c);
    c.destroyed_ = true;
    ++hierarchyVersion_;
    // Tokens taken from lifeToken expire before onDestroy runs.
    c.life_.reset();
    if (c.awoken_) c.onDestroy();
    // Comes last, so routines started in onDisable are dropped too.
    dropRoutinesOf(c);
}

void Engine::teardown(GameObject& object) {
    if (object.destroyed_) return;
    // Hooks run while the object still reads as active, so onDisable sees a whole object.
    for (std::size_t i = 0; i < object.components_.size(); ++i) disable(*object.components_[i]);
    object.destroyed_ = true;
    ++hierarchyVersion_;
    object.life_.reset();
    for (std::size_t i = 0; i < object.components_.size(); ++i) teardownComponent(*object.components_[i]);
    // Copied, because each child erases itself from this object's list during its teardown.
    const std::vector<GameObject*> children = object.children_;
    for (GameObject* child : children) teardown(*child);
    if (object.parent_) std::erase(object.parent_->children_, &object);
    object.parent_ = nullptr;
    garbage_ = true;
}

void Engine::collectGarbage() {
    // Repeats because an onDestroy may queue more objects; those go in the same collection.
    while (!pendingDestroy_.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(pendingDestroy_);
        for (GameObject* o : batch) teardown(*o);
    }
    if (!garbage_) {
        // Nothing to free, but a base hook has run, so some objects may have no frame hooks left.
        if (hooksLeftOut_) pruneHookObjects();
        return;
    }
    // Cleared first, so an onDestroy below that destroys something sets it again for the next
    // collection.
    garbage_ = false;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        // Reached only when garbage_ was set, so whoever marks a component for removal must set
        // garbage_ too.
        for (std::size_t j = 0; j < o->components_.size(); ++j)
            if (o->components_[j]->removeAtEndOfFrame_) teardownComponent(*o->components_[j]);
    }
    // Memory goes now: nothing may point at a torn-down component any more.
    pruneHookObjects();
    std::erase_if(pendingStart_, [](const Component* c) { return c->destroyed_; });
    for (auto& o : objects_)
        std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

void Engine::runStarts() {
    // A waiting component can only become ready through a change to the hierarchy version.
    if (pendingStart_.size() == startsChecked_.waiting && hierarchyVersion_ == startsChecked_.version) return;
    // Components wait here from their awake until they first run active and enabled.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component& c = *pendingStart_[i];
        // A disabled or inactive component is passed over and keeps its place in the list.
        if (c.started_ || c.destroyed_ || !c.enabled_ || !c.object_->activeInHierarchy()) continue;
        c.started_ = true;
        c.start();
    }
    std::erase_if(pendingStart_, [](const Component* c) { return c->started_ || c->destroyed_; });
    startsChecked_ = {pendingStart_.size(), hierarchyVersion_};
}

// In creation order; an object listed during the pass behind its place waits for the next pass, as it would
// in a walk over every object.
void Engine::listForHooks(GameObject& object) {
    if (object.hookListed_) return;
    object.hookListed_ = true;
    const auto at = std::upper_bound(hookObjects_.begin(), hookObjects_.end(), object.order_,
                                     [](std::uint64_t order, const GameObject* o) { return order < o->order_; });
    const auto index = static_cast<std::size_t>(at - hookObjects_.begin());
    hookObjects_.insert(at, &object);
    // An insert at or before the current place shifts the object being visited. With the walk at
    // 3, an insert at 2 moves that object to 4, and the walk follows; otherwise it would be
    // visited twice.
    if (hookWalk_ != static_cast<std::size_t>(-1) && index <= hookWalk_) ++hookWalk_;
}

// Drops destroyed objects and those whose every component is known to have no frame hooks; a component
// added later lists its object again.
void Engine::pruneHookObjects() {
    hooksLeftOut_ = false;
    std::erase_if(hookObjects_, [](GameObject* o) {
        // Both flags must be set to rule a component out, and they start false, so a new component
        // keeps its object listed.
        const bool hooks = !o->destroyed_ && std::any_of(o->components_.begin(), o->components_.end(), [](const auto& c) {
            return !c->destroyed_ && !(c->noFixedUpdate_ && c->noUpdate_);
        });
        if (!hooks) o->hookListed_ = false;
        return !hooks;
    });
}

// `leftOut` marks the components whose hook is known to do nothing.
template <class Fn>
void Engine::forEachActive(bool Component::*leftOut, Fn&& fn) {
    // The position is a member so that listForHooks can correct it during the walk.
    for (hookWalk_ = 0; hookWalk_ < hookObjects_.size(); ++hookWalk_) {
        GameObject& o = *hookObjects_[hookWalk_];
        if (o.destroyed_ || !o.activeInHierarchy()) continue;
        for (std::size_t j = 0; j < o.components_.size(); ++j) {
            Component& c = *o.components_[j];
            // A component added during this pass has not started, so it is skipped until runStarts
            // has reached it.
            if (c.*leftOut || c.destroyed_ || !c.enabled_ || !c.started_) continue;
            if (!o.activeSelf_) break;  // deactivated by an earlier component this pass
            fn(c);
        }
    }
    hookWalk_ = static_cast<std::size_t>(-1);
}

void Engine::sendTriggerEnter(GameObject& target, Collider2D& other) {
    if (target.destroyed_ || !target.activeInHierarchy()) return;
    for (std::size_t i = 0; i < target.components_.size(); ++i) {
        Component& c = *target.components_[i];
        // enabled_ is not asked, so a disabled component that has awoken still hears of contacts.
        if (!c.destroyed_ && c.awoken_) c.onTriggerEnter2D(other);
    }
}

// --- Frame loop -------------------------------------------------------------------------------

void Engine::frame(double dt) {
    // Headless frames ignore dt and move by one fixed step, so timing does not depend on the
    // machine. Otherwise dt is capped, which bounds the physics steps after a long stall.
    const float step = def_.headless ? time_.fixedDeltaTime
                                     : static_cast<float>(std::min<double>(dt, time_.maximumDeltaTime));
    time_.time += step;
    time_.deltaTime = step;

    runStarts();
    if (def_.headless) {
        fixedStep();
    } else {
        accumulator_ += step;
        // With a fixed step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over. The
        // epsilon lets a step run when rounding leaves the sum a hair short.
        while (accumulator_ + kTimeEpsilon >= time_.fixedDeltaTime) {
            fixedStep();
            accumulator_ -= time_.fixedDeltaTime;
        }
    }

    runPhase(Phase::Input);
    runPhase(Phase::BeforeFrameCalls);
    // Catches components that became ready during physics, input or the calls before the frame, so
    // they update in this same frame.
    runStarts();
    forEachActive(&Component::noUpdate_, [](Component& c) { c.update(); });
    resumeRoutines(false);
    runPhase(Phase::BeforeRender);
    runPhase(Phase::Render);
    runPhase(Phase::AfterWorldRender);
    resumeRoutines(true);

    collectGarbage();
    // Done last, when no hook or phase call of this frame is still running.
    if (!pendingScene_.empty()) switchScene();
    ++time_.frameCount;
}

void Engine::fixedStep() {
    forEachActive(&Component::noFixedUpdate_, [](Component& c) { c.fixedUpdate(); });
    runPhase(Phase::PhysicsStep);
}

void Engine::shutdown() {
    // Quit hooks run in a pass of their own, before shutdown starts tearing objects down.
    for (auto& o : objects_) {
        if (o->destroyed_) continue;
        for (auto& c : o->components_)
            if (!c->destroyed_ && c->awoken_) c->onApplicationQuit();
    }
    for (std::size_t i = 0; i < objects_.size(); ++i)
        if (!objects_[i]->destroyed_ && !objects_[i]->parent_) teardown(*objects_[i]);
    collectGarbage();
    routines_.clear();
    newRoutines_.clear();
}

void Engine::setScreenSize(int width, int height) {
    if (width == screenWidth_ && height == screenHeight_) return;
    screenWidth_ = width;
    screenHeight_ = height;
    for (std::size_t i = 0; i < subsystems_.size(); ++i)
        subsystems_[i].owned->onScreenSizeChanged(width, height);
}

// --- Subsystems -------------------------------------------------------------------------------

void Engine::install(Key key, void* object, std::unique_ptr<Subsystem> subsystem) {
    assert(!inPhase_ && "subsystems are installed between frames, not inside a phase");
    Subsystem& added = *subsystem;
    auto it =
        std::find_if(subsystems_.begin(), subsystems_.end(), [&](const auto& s) { return s.key == key; });
    std::unique_ptr<Subsystem> replaced;
    if (it == subsystems_.end()) {
        subsystems_.push_back({key, object, std::move(subsystem)});
    } else {
        // The old subsystem lives until this returns, so the new one has a different address and
        // erasing calls by owner cannot hit its own. Reusing the slot keeps its place in the
        // removal order.
        replaced = std::move(it->owned);
        it->object = object;
        it->owned = std::move(subsystem);
    }
    added.onInstalled(*this);
    if (!replaced) return;
    for (auto& calls : phases_)
        std::erase_if(calls, [&](const PhaseSlot& slot) { return slot.owner == replaced.get(); });
}

void Engine::removeSubsystem(Key key) {
    assert(!inPhase_ && "subsystems are removed between frames, not inside a phase");
    auto it =
        std::find_if(subsystems_.begin(), subsystems_.end(), [&](const auto& s) { return s.key == key; });
    if (it == subsystems_.end()) return;
    // Phase calls may capture the subsystem, so they go before it is destroyed.
    const Subsystem* owner = it->owned.get();
    for (auto& calls : phases_)
        std::erase_if(calls, [&](const PhaseSlot& slot) { return slot.owner == owner; });
    // Out of the list before it is destroyed, so its destructor finds no trace of itself.
    std::unique_ptr<Subsystem> gone = std::move(it->owned);
    subsystems_.erase(it);
}

void* Engine::findByKey(Key key) const {
    for (const auto& slot : subsystems_)
        if (slot.key == key) return slot.object;
    return nullptr;
}

void* Engine::requireByKey(Key key) const {
    void* object = findByKey(key);
    if (object) return object;
    // No reference can stand for a missing subsystem: the program is wired wrong, and it ends here in every
    // build rather than running on a null reference.
    log::error("ENGINE", "a required subsystem is missing: install the standard subsystems first");
    std::abort();
}

void Engine::addPhaseCall(Phase phase, const Subsystem& owner, PhaseCall call) {
    assert(call && "a phase call needs a function");
    // Adding to the list while runPhase walks it could move the very call that is running.
    assert(!inPhase_ && "phase calls are added between frames, not inside a phase");
    phases_[static_cast<int>(phase)].push_back({&owner, std::move(call)});
}

void Engine::runPhase(Phase phase) {
    inPhase_ = true;
    for (auto& slot : phases_[static_cast<int>(phase)]) slot.call();
    inPhase_ = false;
}

// --- Routines ---------------------------------------------------------------------------------

Routine* Engine::schedule(Component& host, std::unique_ptr<Routine> routine) {
    assert(routine && "scheduling an empty routine");
    if (host.destroyed_) return nullptr;
    RoutineSlot slot;
    slot.host = &host;
    slot.routine = std::move(routine);
    Routine* raw = slot.routine.get();
    // The first step runs before this returns. A routine that ends in it is never queued and is
    // freed on return, so callers should use the result only as an id for stopRoutine.
    advance(slot);
    // Queued apart from routines_, because a running routine may start another while
    // resumeRoutines holds a reference into that list.
    if (!slot.dead) newRoutines_.push_back(std::move(slot));
    return raw;
}

void Engine::advance(RoutineSlot& slot) {
    if (!slot.routine->moveNext()) {
        slot.dead = true;
        return;
    }
    const WaitInstruction* wait = slot.routine->current();
    slot.endOfFrame = wait && wait->kind == WaitInstruction::Kind::EndOfFrame;
    const double delay = wait && wait->kind == WaitInstruction::Kind::Seconds ? wait->seconds : 0.0;
    // A zero wait still means "not again this frame": due strictly after now.
    slot.due = time_.time + std::max(delay, kTimeEpsilon * 2);
}

void Engine::resumeRoutines(bool endOfFrame) {
    // Routines started during the walk below wait for the next call, which may be the end-of-frame
    // one of the same frame.
    for (auto& slot : newRoutines_) routines_.push_back(std::move(slot));
    newRoutines_.clear();
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineSlot& slot = routines_[i];
        // dead is tested before the host is touched, since a dead slot's host may already be
        // freed.
        if (slot.dead || slot.endOfFrame != endOfFrame) continue;
        if (!endOfFrame && time_.time + kTimeEpsilon < slot.due) continue;
        if (slot.host->destroyed_) {
            slot.dead = true;
            continue;
        }
        advance(slot);
    }
    std::erase_if(routines_, [](const RoutineSlot& s) { return s.dead; });
}

void Engine::dropRoutinesOf(const Component& host) {
    for (auto* list : {&routines_, &newRoutines_})
        for (auto& slot : *list)
            if (slot.host == &host) slot.dead = true;
}

}  // namespace platform
