// A named scene object: tag, layer, active flag, ordered children, a transform and owned components.
// Engine layer: knows nothing of the game.
#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace platform {

class Engine;

class GameObject {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Engine& engine() const { return engine_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Runs onEnable/onDisable (and a deferred awake) on the subtree whose hierarchy state changes.
    void setActive(bool active);

    GameObject* parent() const { return parent_; }
    // Keeps the world position when `keepWorld`; a null parent moves the object to the scene root.
    void setParent(GameObject* parent, bool keepWorld = true);
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* child(std::size_t index) const {
        return index < children_.size() ? children_[index] : nullptr;
    }

    // Marked objects (and their children) move over when the scene is switched. Root objects only.
    void setPersistent(bool persistent) { persistent_ = persistent; }
    bool persistent() const { return persistent_; }
    // True once destroyed (now or pending at the end of the frame); such objects are skipped everywhere.
    bool destroyed() const { return destroyed_; }
    // Expires when the object is destroyed; see Handle.
    std::weak_ptr<const void> lifeToken() const { return life_; }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }

    // Depth first, self included; inactive objects only when `includeInactive`.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (GameObject* c : children_)
            if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }

    // Removes at the end of the frame; `removeComponentImmediate` tears it down now (its memory lives
    // until the end of the frame, so callers iterating components stay safe).
    void removeComponent(Component& component);
    void removeComponentImmediate(Component& component);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Delivers `name` to onMessage of every enabled component, if the object is active.
    void sendMessage(std::string_view name);

private:
    friend class Engine;

    void attach(std::unique_ptr<Component> component);
    void propagateActivation(bool wasActive);
    // Brings the kept hierarchy state of this subtree up to date, before any hook can ask for it.
    void refreshHierarchy();

    Engine& engine_;
    std::shared_ptr<const void> life_ = std::make_shared<int>(0);
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeParents_ = true;  // this and every parent active themselves: kept, as frames ask it often
    bool hookListed_ = false;    // in the engine's list of objects whose components may run frame hooks
    std::uint64_t order_ = 0;    // of creation, in the engine
    bool persistent_ = false;
    bool destroyed_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform
