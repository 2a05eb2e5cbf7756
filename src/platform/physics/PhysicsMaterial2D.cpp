/*
 * Keeps a material's two surface values at zero or above by passing both through one check, and
 * advances the version when a setter runs.
 */
#include "platform/physics/PhysicsMaterial2D.h"

#include <utility>

#include "platform/core/LogChannel.h"

namespace platform {
namespace {

// Written as a passing test so that NaN, which fails every comparison, also ends up as 0.
float nonNegative(float value, const std::string& material, const char* field) {
    if (value >= 0.0f) return value;
    log::error("PHYSICS", "material \"" + material + "\": " + field + " " + std::to_string(value) +
                              " is negative, using 0");
    return 0.0f;
}

}  // namespace

// name_ is declared ahead of the two floats, so it already holds the name when the checks quote
// it.
PhysicsMaterial2D::PhysicsMaterial2D(std::string name, float friction, float bounciness)
    : name_(std::move(name)),
      friction_(nonNegative(friction, name_, "friction")),
      bounciness_(nonNegative(bounciness, name_, "bounciness")) {}

void PhysicsMaterial2D::setFriction(float friction) {
    friction_ = nonNegative(friction, name_, "friction");
    ++version_;
}

void PhysicsMaterial2D::setBounciness(float bounciness) {
    bounciness_ = nonNegative(bounciness, name_, "bounciness");
    ++version_;
}

}  // namespace platform
