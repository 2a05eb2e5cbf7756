// RGBA8 pixels owned in memory (row 0 = bottom), with PNG encoding and decoding through SDL2_image.
// Depends on platform/core only; knows nothing of renderers (they cache uploads by id() and version()).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/PixelView.h"

namespace platform {

inline constexpr Color kTransparent{0.0f, 0.0f, 0.0f, 0.0f};

// Rgb drops the alpha channel from the file (saved level pictures are opaque).
enum class PngFormat { Rgba, Rgb };

class Texture {
public:
    static constexpr int kBytesPerPixel = 4;
    // PNG files beyond these are refused before decoding: the game's pictures are at most screen-sized, and
    // a forged header would have the decoder take gigabytes and seconds.
    static constexpr std::uint32_t kMaxPngSide = 8192;
    static constexpr std::uint64_t kMaxPngPixels = 4096u * 4096u;
    static constexpr std::size_t kMaxPngFileBytes = 64u << 20;

    Texture(int width, int height, Color fill = kTransparent);
    Texture(const Texture& other);
    Texture& operator=(const Texture& other);
    // A moved-from texture is empty (0 x 0) until assigned again.
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    ~Texture() = default;

    int width() const { return width_; }
    int height() const { return height_; }

    // A pixel outside the texture reads as clear; a write there is dropped.
    Color getPixel(int x, int y) const;
    void setPixel(int x, int y, Color color);
    // Row by row from the bottom, width() entries per row.
    std::vector<Color> getPixels() const;
    // `colors` holds width() * height() entries; any other count is logged and changes nothing.
    void setPixels(std::span<const Color> colors);

    // Bytes R, G, B, A per pixel, rows from the bottom. The writable view counts as a change: renderers
    // upload the pixels again, so take it once per batch of writes.
    std::span<std::uint8_t> pixels();
    std::span<const std::uint8_t> pixels() const { return bytes_; }
    // The pixels in place; valid until the texture changes size or ends.
    PixelView view() const {
        return {bytes_.data(), static_cast<std::ptrdiff_t>(width_) * kBytesPerPixel, width_, height_,
                PixelView::Layout::Rgba};
    }

    // Scales the picture to the new size (bilinear, pixel centres aligned; box-averaged when shrinking).
    void resize(int width, int height);

    // Unique per texture object for the whole run; version() changes with every pixel change.
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }

    std::optional<std::vector<std::uint8_t>> encodePng(PngFormat format = PngFormat::Rgba) const;
    // Empty, with one error line naming `source` (a file's path), for bytes that are no PNG, a PNG over the
    // limits above, or one whose chunks claim more bytes than there are.
    static std::optional<Texture> decodePng(std::span<const std::uint8_t> bytes,
                                            std::string_view source = "decode");
    static std::optional<Texture> loadPng(const std::filesystem::path& path);
    bool savePng(const std::filesystem::path& path, PngFormat format = PngFormat::Rgba) const;

private:
    bool contains(int x, int y) const;
    std::size_t offset(int x, int y) const;
    void touch();

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bytes_;
    std::uint64_t id_ = 0;
    std::uint64_t version_ = 0;
};

}  // namespace platform
