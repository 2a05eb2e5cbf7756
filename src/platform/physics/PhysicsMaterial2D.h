// Friction and bounciness shared by colliders; a change reaches every collider using it at the next step.
// Engine layer: plain value holder, depends on nothing.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

class PhysicsMaterial2D {
public:
    static constexpr float kDefaultFriction = 0.4f;
    static constexpr float kDefaultBounciness = 0.0f;

    explicit PhysicsMaterial2D(std::string name = {}, float friction = kDefaultFriction,
                               float bounciness = kDefaultBounciness);

    const std::string& name() const { return name_; }
    float friction() const { return friction_; }
    // Negative values are clamped to 0 and logged.
    void setFriction(float friction);
    // Maps to Box2D restitution; contacts combine it as the larger of the two.
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness);
    // Bumped by every change; colliders compare it to what they applied.
    std::uint32_t version() const { return version_; }

private:
    std::string name_;
    float friction_;
    float bounciness_;
    std::uint32_t version_ = 0;
};

}  // namespace platform
