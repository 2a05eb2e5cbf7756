// A render material: a name, a colour tint and an optional texture, shared by the renderers that use it.
// Depends on platform/render/Texture only.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace platform {

class Material {
public:
    explicit Material(std::string name, Color color = {}, std::shared_ptr<Texture> texture = nullptr)
        : name_(std::move(name)), color_(color), texture_(std::move(texture)) {}

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // Multiplies the colours of everything drawn with the material.
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    // Sampled by meshes that carry texture coordinates; lines and sprites ignore it.
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }

private:
    std::string name_;
    Color color_;
    std::shared_ptr<Texture> texture_;
};

// Channel-wise product, the tint rule used by every renderer.
constexpr Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace platform
