// A named template: a builder that fills a fresh root object with children and components.
// Engine layer: knows nothing of the game.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace platform {

class GameObject;

class Template {
public:
    using Builder = std::function<void(GameObject& root)>;

    Template() = default;
    Template(std::string name, Builder builder)
        : name_(std::move(name)), builder_(std::make_shared<Builder>(std::move(builder))) {}

    const std::string& name() const { return name_; }
    bool valid() const { return builder_ != nullptr; }
    explicit operator bool() const { return valid(); }
    // Called by Engine::instantiate while the tree is being built; hooks run after it returns.
    void build(GameObject& root) const { (*builder_)(root); }

private:
    std::string name_;
    std::shared_ptr<const Builder> builder_;
};

}  // namespace platform
