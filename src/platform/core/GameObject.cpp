/*
 * Keeps an object's place in the tree, its active state and its components, and leaves the
 * lifecycle calls to the engine. Activation runs in two passes: refreshHierarchy first settles the
 * cached activeParents_ flags of the subtree, then propagateActivation awakens, enables or
 * disables components by comparing the old state with the new. Callers must therefore read
 * activeInHierarchy() before they change anything.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/LogChannel.h"

namespace platform {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
    // Layers come by name from scene data; an unknown name gives -1.
    if (layer < 0 || layer >= Layers::kCount) {
        log::error("ENGINE", name_ + ": layer " + std::to_string(layer) + " out of range, kept " +
                                 std::to_string(layer_));
        return;
    }
    layer_ = layer;
}

bool GameObject::activeInHierarchy() const { return activeParents_ && !destroyed_; }

void GameObject::refreshHierarchy() {
    // Despite its name, activeParents_ includes this object's own flag. An unchanged result ends
    // the walk, since the children derive theirs from it alone.
    const bool now = activeSelf_ && (!parent_ || parent_->activeParents_);
    if (now == activeParents_) return;
    activeParents_ = now;
    for (GameObject* child : children_) child->refreshHierarchy();
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    ++engine_.hierarchyVersion_;
    refreshHierarchy();
    propagateActivation(wasActive);
}

void GameObject::propagateActivation(bool wasActive) {
    const bool nowActive = activeInHierarchy();
    if (wasActive == nowActive) return;
    // Indexing, with size() read on each pass, stays valid if a call made here appends to the
    // vector.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyed_) continue;
        if (nowActive) {
            if (!c.awoken_)
                engine_.awaken(c);
            else if (c.enabled_)
                engine_.enable(c);
        } else if (c.enabled_) {
            engine_.disable(c);
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        GameObject* child = children_[i];
        // A child switched off itself was inactive before and stays so. With children A on and B
        // off, activating the parent reaches A and skips B's whole subtree.
        if (child->activeSelf_) child->propagateActivation(wasActive);
    }
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
    assert(parent != this && "an object cannot be its own parent");
    if (parent_ == parent) return;
    // Pose and active state must be read while the old parent is still linked.
    const Vector3 world = transform_.position();
    const float worldRotation = transform_.rotation();
    const bool wasActive = activeInHierarchy();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    ++engine_.hierarchyVersion_;
    refreshHierarchy();
    if (keepWorld) {
        transform_.setPosition(world);
        transform_.setRotation(worldRotation);
    }
    // Comes last, so components are notified with the new parent and final pose in place.
    propagateActivation(wasActive);
}

void GameObject::attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    // Taken before the move, which leaves `component` null.
    Component& ref = *component;
    components_.push_back(std::move(component));
    ++engine_.hierarchyVersion_;
    ref.onAttached();
    engine_.onComponentAttached(ref);
}

void GameObject::removeComponent(Component& component) {
    assert(component.object_ == this && "component belongs to another object");
    // Only marks the component; it still receives messages until it is torn down.
    component.removeAtEndOfFrame_ = true;
    engine_.garbage_ = true;
}

void GameObject::removeComponentImmediate(Component& component) {
    assert(component.object_ == this && "component belongs to another object");
    if (component.destroyed_) return;
    engine_.teardownComponent(component);
    engine_.garbage_ = true;
}

void GameObject::sendMessage(std::string_view name) {
    if (!activeInHierarchy()) return;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (!c.destroyed_ && c.enabled_) c.onMessage(name);
    }
}

}  // namespace platform
