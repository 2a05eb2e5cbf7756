// Single-precision vectors and colours in world units, shared by every module.
// Plain value types: no dependency on anything else in the engine.
#pragma once

#include <cmath>

namespace platform {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Compares components exactly, with no tolerance, so two results of different arithmetic may
    // differ by rounding and compare unequal.
    constexpr bool operator==(const Vector2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    static float distance(Vector2 a, Vector2 b) { return (a - b).length(); }
    static constexpr float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // Positive when b lies counter-clockwise of a, negative when clockwise, zero when parallel:
    // (1, 0) with (0, 1) gives 1.
    static constexpr float cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Explicit, so a 2D vector never turns into a 3D one with z = 0 unnoticed.
    constexpr explicit Vector3(Vector2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}

    constexpr Vector2 xy() const { return {x, y}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vector3&) const = default;
};

// Channels in 0..1.
struct Color {
    // The defaults make an opaque white.
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color&) const = default;
};

// t is not clamped, so values outside 0..1 extrapolate: lerp(2, 6, 0.5) is 4 and lerp(2, 6, 1.5)
// is 8.
constexpr float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Counter-clockwise by `radians`.
inline Vector2 rotate(Vector2 v, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // Both components read the unrotated v, which is why the result is built in one go. A quarter
    // turn has c near 0 and s = 1, so (1, 0) becomes about (0, 1).
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

inline constexpr float kPi = 3.14159265358979f;

}  // namespace platform
