// A picture to draw: a rectangle of a shared texture, a pivot and a pixels-per-unit scale, plus the outlines
// of its opaque islands (for colliders). Depends on platform/render/Texture and platform/geometry.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace platform {

// Pixels of a texture, origin at the bottom left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr bool operator==(const PixelRect&) const = default;
};

class Sprite {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    // Asserts that the rectangle lies inside the texture and that pixelsPerUnit is positive.
    Sprite(std::shared_ptr<Texture> texture, PixelRect rect, Vector2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = kDefaultPixelsPerUnit);

    // The whole texture.
    static std::shared_ptr<Sprite> fromTexture(std::shared_ptr<Texture> texture, Vector2 pivot = {0.5f, 0.5f},
                                               float pixelsPerUnit = kDefaultPixelsPerUnit);
    // Empty (and logged) when the file cannot be read or decoded. The pixels are decoded once per process
    // and shared (PictureCache): nobody may change them.
    static std::shared_ptr<Sprite> loadPng(const std::filesystem::path& path,
                                           float pixelsPerUnit = kDefaultPixelsPerUnit);
    // White flat shapes with anti-aliased edges, pivot at the centre; renderers tint them.
    static std::shared_ptr<Sprite> circle(int diameterPx, float pixelsPerUnit = kDefaultPixelsPerUnit);
    static std::shared_ptr<Sprite> roundedBox(int widthPx, int heightPx, float radiusPx,
                                              float pixelsPerUnit = kDefaultPixelsPerUnit);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    PixelRect rect() const { return rect_; }
    // 0..1 across the rectangle; (0.5, 0.5) is the centre.
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // World units: rect / pixelsPerUnit.
    Vector2 size() const;
    // The rectangle's lower-left corner in sprite-local world units (the pivot is the origin).
    Vector2 localMin() const;

    // Closed outlines, one per separate island of pixels with alpha of at least `alphaThreshold`, in
    // sprite-local world units with the pivot at the origin.
    std::vector<std::vector<Vector2>> outlines(std::uint8_t alphaThreshold = 128) const;

private:
    std::shared_ptr<Texture> texture_;
    PixelRect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
};

}  // namespace platform
