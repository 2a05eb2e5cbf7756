// A picture's pixels read where they lie, without a copy: pixel i is column i % width of row i / width,
// rows from the bottom, as a texture numbers them, whatever the memory's row order and channel layout.
// Valid while the memory it points into is. Depends on nothing else in the engine.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform {

struct PixelView {
    enum class Layout {
        Rgba,    // the bytes R, G, B, A (textures)
        Argb32,  // native 32-bit words 0xAARRGGBB (SDL's ARGB8888 surfaces)
    };

    const std::uint8_t* bottomRow = nullptr;
    std::ptrdiff_t rowStep = 0;  // bytes from a row to the one above it; negative for top-down memory
    int width = 0;
    int height = 0;
    Layout layout = Layout::Rgba;

    std::size_t size() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height); }

    // R, G, B, A of pixel i (< size()).
    std::array<std::uint8_t, 4> rgba(std::size_t i) const {
        const auto w = static_cast<std::size_t>(width);
        const std::size_t row = i / w;
        const std::uint8_t* p = bottomRow + static_cast<std::ptrdiff_t>(row) * rowStep +
                                static_cast<std::ptrdiff_t>((i - row * w) * 4);
        if (layout == Layout::Rgba) return {p[0], p[1], p[2], p[3]};
        std::uint32_t word;
        std::memcpy(&word, p, 4);
        return {static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 8),
                static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 24)};
    }
};

}  // namespace platform
