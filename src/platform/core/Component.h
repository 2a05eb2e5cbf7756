// Base of every behaviour attached to a GameObject, with the lifecycle hooks the Engine calls.
// Engine layer: knows nothing of the game.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Collider2D;
class Engine;
class GameObject;
class Routine;
class Transform;

// Hook order for one component: awake (creation) -> onEnable -> start (before the first frame it is
// active) -> fixedUpdate / update every step and frame -> onDisable -> onDestroy. Hooks never run on a
// component whose object is inactive in the hierarchy, except onDisable/onDestroy on the way out.
class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }
    // Expires when the component is destroyed; see Handle.
    std::weak_ptr<const void> lifeToken() const { return life_; }

    // Runs `routine` on this component: its first step runs now; it is dropped when this component is
    // destroyed. Returns the routine for stopRoutine.
    Routine* startRoutine(std::unique_ptr<Routine> routine);
    void stopRoutine(Routine* routine);

protected:
    // Right after the component joins its object, whether or not the object is active, before awake:
    // for set-up from what the own object already carries. The rest of a scene may not be built yet.
    virtual void onAttached() {}
    // Called once when the component is created (for components of a scene or template being built,
    // after the whole tree exists). Deferred to first activation when the object is inactive.
    virtual void awake() {}
    virtual void onEnable() {}
    // Once, before the first frame (or physics step) in which the component is active and enabled.
    virtual void start() {}
    // Every physics step, before the world step. A component that does not override these is called once;
    // the frame loop leaves it out after that.
    virtual void fixedUpdate();
    virtual void update();
    // After the world step in which a trigger contact began; the world may be changed here.
    virtual void onTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void onDisable() {}
    virtual void onApplicationQuit() {}
    // The component is going away; its object may be half torn down.
    virtual void onDestroy() {}
    // A message sent by name to the object (GameObject::sendMessage), e.g. a tween's completion.
    virtual void onMessage(std::string_view /*name*/) {}

private:
    friend class GameObject;
    friend class Engine;

    GameObject* object_ = nullptr;
    std::shared_ptr<const void> life_ = std::make_shared<int>(0);
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;
    bool destroyed_ = false;
    bool removeAtEndOfFrame_ = false;
    bool noFixedUpdate_ = false;  // the hook is the base one
    bool noUpdate_ = false;
};

}  // namespace platform
