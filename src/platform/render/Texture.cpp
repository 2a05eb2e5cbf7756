/*
 * Holds a picture as one vector of RGBA bytes and does the work on it: pixel access, resampling,
 * and PNG in both directions. Float colours become bytes through toByte, and changes to the pixels
 * of an existing texture go with a touch(), which raises the version. Loading runs from loadPng to
 * decodePng, where pngRefusal looks at the raw bytes before SDL2_image gets them; saving runs from
 * savePng through encodePng to an atomic file write. Both directions flip the rows, since memory
 * starts at the bottom row and PNG at the top. Failures in either are logged and come back as an
 * empty optional or false.
 */
#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/core/LogChannel.h"
#include "platform/store/Files.h"

namespace platform {
namespace {

// SDL2_image starts its PNG support at the first load or save and marks it started in a plain global:
// started once here, before any thread can race to do it.
void startPng() {
    // A function-local static is initialised exactly once: threads arriving together wait here
    // until the first one's IMG_Init has returned.
    static const int started = IMG_Init(IMG_INIT_PNG);
    (void)started;
}

std::uint64_t nextId() {
    // Relaxed order is enough, because ids only have to differ and no other data is published
    // through the counter. The first texture gets 1.
    static std::atomic<std::uint64_t> counter{1};
    return counter.fetch_add(1, std::memory_order_relaxed);
}

std::uint32_t bigEndian(const std::uint8_t* p) {
    // Each byte is widened to unsigned before its shift; as a plain int, a first byte of 0x80 or
    // more would be shifted into the sign bit. The bytes 00 00 01 00 give 256. The caller
    // guarantees four readable bytes.
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Why a PNG is refused before the decoder sees it, or empty: its header's size over the limits, or a chunk
// that claims more bytes than there are (the decoder would wait on them). Bytes without the PNG signature are
// left to the decoder's own check.
std::string pngRefusal(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Signature, then the first chunk's length and type, then its 13 data bytes: 29 in all. That
    // covers the width at 16 and the height at 20 read below.
    constexpr std::size_t kHeaderEnd = 8 + 8 + 13;
    if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin())) return {};
    if (bytes.size() < kHeaderEnd || bigEndian(&bytes[8]) != 13 || std::memcmp(&bytes[12], "IHDR", 4) != 0)
        return "no image header";
    const std::uint32_t width = bigEndian(&bytes[16]);
    const std::uint32_t height = bigEndian(&bytes[20]);
    // The area is a limit of its own: 8192 x 2048 is exactly 16777216 pixels and passes, while
    // 8192 x 8192 has allowed sides but is refused.
    if (width > Texture::kMaxPngSide || height > Texture::kMaxPngSide ||
        std::uint64_t(width) * height > Texture::kMaxPngPixels)
        return std::to_string(width) + "x" + std::to_string(height) + " pixels, over the limit of " +
               std::to_string(Texture::kMaxPngSide) + " a side and " +
               std::to_string(Texture::kMaxPngPixels / 1000000) + " million in all";
    // A chunk is 4 bytes of length, 4 of type, the data and 4 of checksum, so 12 besides its data.
    // A header chunk at 8 with 13 data bytes puts the next one at 33. Fewer than 12 bytes left
    // over end the walk.
    for (std::size_t at = 8; at + 12 <= bytes.size();) {
        const std::uint32_t length = bigEndian(&bytes[at]);
        // The loop condition keeps this subtraction from going below zero. Adding length to at
        // instead could wrap where size_t has 32 bits.
        if (length > bytes.size() - at - 12)
            return "a chunk claims " + std::to_string(length) + " bytes, more than the file holds";
        if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0) break;
        at += 12 + std::size_t(length);
    }
    return {};
}

// Rounds half away from zero as lround does (NaN gives 0), without its call: the sum is exact in double,
// and a screen-sized setPixels spent most of its time in lround.
std::uint8_t toByte(float channel) {
    const float c = channel > 0.0f ? std::min(channel, 1.0f) : 0.0f;
    // c is never negative here, so adding a half and cutting off the fraction rounds it: 0.5 gives
    // 127.5, then 128.
    return static_cast<std::uint8_t>(static_cast<int>(static_cast<double>(c * 255.0f) + 0.5));
}

void logError(std::string_view what, std::string_view reason) {
    std::string line(what);
    line.append(": ").append(reason);
    log::error("TEXTURE", line);
}

// Output sample i of a resampled axis takes the weighted source samples in [first, first + weights.size()).
struct Tap {
    int first = 0;
    std::vector<float> weights;
};

// Box filter when shrinking (every source pixel counts once), bilinear when enlarging.
std::vector<Tap> axisTaps(int from, int to) {
    std::vector<Tap> taps(static_cast<std::size_t>(to));
    const double ratio = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        Tap& tap = taps[static_cast<std::size_t>(i)];
        if (ratio > 1.0) {
            // Shrinking 3 samples to 2 has ratio 1.5. Output 0 covers [0, 1.5) and weighs sources
            // 0 and 1 by 2/3 and 1/3; output 1 covers [1.5, 3) and weighs sources 1 and 2 by 1/3
            // and 2/3. The weights of one output add up to 1, so brightness is kept.
            const double begin = i * ratio;
            const double end = begin + ratio;
            tap.first = static_cast<int>(std::floor(begin));
            // A source sample that starts exactly at end is left out, and the min keeps a rounding
            // error in end from reaching past the last sample.
            const int last = std::min(from - 1, static_cast<int>(std::ceil(end)) - 1);
            for (int s = tap.first; s <= last; ++s) {
                const double overlap = std::min(end, s + 1.0) - std::max(begin, static_cast<double>(s));
                tap.weights.push_back(static_cast<float>(overlap / ratio));
            }
            continue;
        }
        // Enlarging 2 samples to 4 gives centres -0.25, 0.25, 0.75 and 1.25; the clamp turns the
        // outer two into 0 and 1, which repeats the edge samples. An axis of unchanged length also
        // comes through here and is copied, as its centres fall on whole samples.
        const double centre = std::clamp((i + 0.5) * ratio - 0.5, 0.0, from - 1.0);
        // Stopping at from - 2 leaves room for the second weight: the last sample is reached with
        // f = 1 rather than by reading one beyond it. An axis of a single sample has no neighbour
        // and gets one weight.
        tap.first = std::min(static_cast<int>(centre), std::max(0, from - 2));
        const auto f = static_cast<float>(centre - tap.first);
        tap.weights = from > 1 ? std::vector<float>{1.0f - f, f} : std::vector<float>{1.0f};
    }
    return taps;
}

// SDL_RWops that appends everything written to a byte vector.
SDL_RWops* vectorWriter(std::vector<std::uint8_t>& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    // Only the address is kept, so the vector must outlive the writer.
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(
            static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    // Output can only grow at its end, so seeking reports failure and reading yields nothing.
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* target = static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        target->insert(target->end(), bytes, bytes + size * count);
        // SDL expects the number of items written, not of bytes.
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        // Frees the SDL_RWops alone; the vector and its bytes stay with the caller.
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

Texture::Texture(int width, int height, Color fill) : width_(width), height_(height), id_(nextId()) {
    assert(width > 0 && height > 0 && "a texture needs a positive size");
    // Widened before multiplying, so the byte count is not computed in int.
    bytes_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kBytesPerPixel);
    const std::uint8_t rgba[4] = {toByte(fill.r), toByte(fill.g), toByte(fill.b), toByte(fill.a)};
    if ((rgba[0] | rgba[1] | rgba[2] | rgba[3]) == 0) return;  // resize has zeroed the bytes
    for (std::size_t i = 0; i < bytes_.size(); i += kBytesPerPixel) std::memcpy(&bytes_[i], rgba, 4);
}

// A copy takes its own id: with the source's id, a renderer caching uploads by id could not tell
// the two apart once one of them changes.
Texture::Texture(const Texture& other)
    : width_(other.width_), height_(other.height_), bytes_(other.bytes_), id_(nextId()) {}

// The object keeps its id and raises its version instead, so an upload cached under that id is
// seen to be out of date. Assigning to itself changes nothing and leaves the version alone.
Texture& Texture::operator=(const Texture& other) {
    if (this == &other) return *this;
    width_ = other.width_;
    height_ = other.height_;
    bytes_ = other.bytes_;
    touch();
    return *this;
}

Texture::Texture(Texture&& other) noexcept
    : width_(other.width_), height_(other.height_), bytes_(std::move(other.bytes_)), id_(nextId()) {
    // With both sides at 0, contains() turns down every coordinate, so reads of the emptied
    // texture give clear and writes are dropped.
    other.width_ = other.height_ = 0;
    other.bytes_.clear();
    other.touch();
}

Texture& Texture::operator=(Texture&& other) noexcept {
    if (this == &other) return *this;
    width_ = other.width_;
    height_ = other.height_;
    bytes_ = std::move(other.bytes_);
    touch();
    other.width_ = other.height_ = 0;
    // A moved-from vector may in general hold anything valid; clearing it keeps the byte count in
    // step with the 0 x 0 size.
    other.bytes_.clear();
    other.touch();
    return *this;
}

void Texture::touch() { ++version_; }

bool Texture::contains(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }

// Does no range check, so callers test contains() first or, like the PNG code, pass x = 0 and a
// row inside the picture. In a texture 10 wide, (3, 2) is pixel 23, byte 92.
std::size_t Texture::offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) *
           kBytesPerPixel;
}

Color Texture::getPixel(int x, int y) const {
    if (!contains(x, y)) return {0, 0, 0, 0};
    const std::uint8_t* p = &bytes_[offset(x, y)];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::setPixel(int x, int y, Color color) {
    if (!contains(x, y)) return;
    std::uint8_t* p = &bytes_[offset(x, y)];
    p[0] = toByte(color.r);
    p[1] = toByte(color.g);
    p[2] = toByte(color.b);
    p[3] = toByte(color.a);
    touch();
}

// Passing the result to setPixels restores the same bytes, since toByte rounds each n / 255 back
// to n.
std::vector<Color> Texture::getPixels() const {
    std::vector<Color> colors;
    colors.reserve(bytes_.size() / kBytesPerPixel);
    for (std::size_t i = 0; i < bytes_.size(); i += kBytesPerPixel)
        colors.push_back(
            {bytes_[i] / 255.0f, bytes_[i + 1] / 255.0f, bytes_[i + 2] / 255.0f, bytes_[i + 3] / 255.0f});
    return colors;
}

void Texture::setPixels(std::span<const Color> colors) {
    if (colors.size() * kBytesPerPixel != bytes_.size()) {
        logError("setPixels", std::to_string(colors.size()) + " colours for " +
                                  std::to_string(bytes_.size() / kBytesPerPixel) + " pixels, not changed");
        return;
    }
    for (std::size_t i = 0; i < colors.size(); ++i) {
        std::uint8_t* p = &bytes_[i * kBytesPerPixel];
        p[0] = toByte(colors[i].r);
        p[1] = toByte(colors[i].g);
        p[2] = toByte(colors[i].b);
        p[3] = toByte(colors[i].a);
    }
    // One step for the whole batch, where a setPixel per entry would raise the version each time.
    touch();
}

std::span<std::uint8_t> Texture::pixels() {
    // Raised before the span is handed out, as the writes made through it go unseen here. A span
    // kept for later writes needs a new call to pixels() to announce them.
    touch();
    return bytes_;
}

// Filters in two passes, first along x into rows, then along y into bytes, so a pixel costs the
// sum of the two weight counts and not their product.
void Texture::resize(int width, int height) {
    if (width <= 0 || height <= 0) {
        logError("resize", std::to_string(width) + "x" + std::to_string(height) + " is not a positive size");
        return;
    }
    if (width == width_ && height == height_) return;
    // Filter premultiplied colours so transparent pixels do not bleed their colour into the edges.
    const std::size_t srcCount = bytes_.size() / kBytesPerPixel;
    std::vector<float> src(srcCount * 4);
    for (std::size_t i = 0; i < srcCount; ++i) {
        const float a = bytes_[i * 4 + 3] / 255.0f;
        for (int c = 0; c < 3; ++c) src[i * 4 + c] = bytes_[i * 4 + c] / 255.0f * a;
        src[i * 4 + 3] = a;
    }
    const std::vector<Tap> tapsX = axisTaps(width_, width);
    const std::vector<Tap> tapsY = axisTaps(height_, height);
    // New width, old height: each source row is narrowed or widened once and then shared by the
    // output rows that need it.
    std::vector<float> rows(static_cast<std::size_t>(width) * height_ * 4, 0.0f);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width; ++x) {
            const Tap& tap = tapsX[static_cast<std::size_t>(x)];
            float* out = &rows[(static_cast<std::size_t>(y) * width + x) * 4];
            for (std::size_t k = 0; k < tap.weights.size(); ++k) {
                const float* in = &src[(static_cast<std::size_t>(y) * width_ + tap.first + k) * 4];
                for (int c = 0; c < 4; ++c) out[c] += in[c] * tap.weights[k];
            }
        }
    std::vector<std::uint8_t> result(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Tap& tap = tapsY[static_cast<std::size_t>(y)];
            float sum[4] = {0, 0, 0, 0};
            for (std::size_t k = 0; k < tap.weights.size(); ++k) {
                const float* in = &rows[((tap.first + k) * static_cast<std::size_t>(width) + x) * 4];
                for (int c = 0; c < 4; ++c) sum[c] += in[c] * tap.weights[k];
            }
            std::uint8_t* out = &result[(static_cast<std::size_t>(y) * width + x) * 4];
            const float a = sum[3];
            // Dividing by alpha undoes the premultiplication. Opaque red averaged with clear green
            // sums to red 0.5, green 0, alpha 0.5, which comes out as pure red at half alpha. Zero
            // alpha has no colour to recover and is written as black.
            for (int c = 0; c < 3; ++c) out[c] = toByte(a > 0.0f ? sum[c] / a : 0.0f);
            out[3] = toByte(a);
        }
    // Replaced only once the result is complete, so an allocation that throws earlier leaves the
    // picture as it was.
    width_ = width;
    height_ = height;
    bytes_ = std::move(result);
    touch();
}

std::optional<std::vector<std::uint8_t>> Texture::encodePng(PngFormat format) const {
    const bool alpha = format == PngFormat::Rgba;
    // RGBA32 and RGB24 both name the order of bytes in memory, whatever the machine's endianness,
    // so pixels can be copied as bytes.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(
        0, width_, height_, alpha ? 32 : 24, alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24));
    if (!surface) {
        logError("encode", SDL_GetError());
        return std::nullopt;
    }
    // Files run top-down; our rows run bottom-up.
    const int stride = alpha ? 4 : 3;
    for (int y = 0; y < height_; ++y) {
        // Rows are stepped by pitch, as SDL may pad them. With height 3, our row 0 lands in
        // surface row 2.
        auto* row = static_cast<std::uint8_t*>(surface->pixels) +
                    static_cast<std::size_t>(height_ - 1 - y) * surface->pitch;
        const std::uint8_t* in = &bytes_[offset(0, y)];
        for (int x = 0; x < width_; ++x)
            std::memcpy(row + x * stride, in + x * 4, static_cast<std::size_t>(stride));
    }
    std::vector<std::uint8_t> out;
    SDL_RWops* rw = vectorWriter(out);
    startPng();
    // The final 1 has SDL close rw, so it is not closed here.
    if (!rw || IMG_SavePNG_RW(surface.get(), rw, 1) != 0) {
        logError("encode", IMG_GetError());
        return std::nullopt;
    }
    return out;
}

std::optional<Texture> Texture::decodePng(std::span<const std::uint8_t> bytes, std::string_view what) {
    if (bytes.empty()) {
        logError(what, "no data");
        return std::nullopt;
    }
    if (const std::string refusal = pngRefusal(bytes); !refusal.empty()) {
        logError(what, "refused: " + refusal);
        return std::nullopt;
    }
    startPng();
    // Reads the caller's memory in place, so bytes must stay alive until rw is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        logError(what, SDL_GetError());
        return std::nullopt;
    }
    // The check puts the read position back, so the load below starts at the signature again.
    // Neither call closes rw, hence the SDL_RWclose on both paths.
    if (!IMG_isPNG(rw)) {
        SDL_RWclose(rw);
        logError(what, "not a PNG image");
        return std::nullopt;
    }
    SurfacePtr loaded(IMG_LoadPNG_RW(rw));
    SDL_RWclose(rw);
    if (!loaded) {
        logError(what, IMG_GetError());
        return std::nullopt;
    }
    // Palette, grey and alpha-free pictures all become four bytes per pixel here, which the row
    // copy below relies on.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || rgba->w <= 0 || rgba->h <= 0) {
        logError(what, rgba ? "empty image" : SDL_GetError());
        return std::nullopt;
    }
    Texture texture(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) +
                          static_cast<std::size_t>(rgba->h - 1 - y) * rgba->pitch;
        std::memcpy(&texture.bytes_[texture.offset(0, y)], row, static_cast<std::size_t>(rgba->w) * 4);
    }
    // Moved into the optional, which gives the returned texture an id of its own and version 0.
    return texture;
}

std::optional<Texture> Texture::loadPng(const std::filesystem::path& path) {
    const std::optional<std::vector<std::uint8_t>> bytes = files::readAll(path, kMaxPngFileBytes);
    if (!bytes) {
        logError(path.string(), "cannot read the file");
        return std::nullopt;
    }
    // A file of exactly the limit passes; the shift turns 67108864 bytes into 64 for the message.
    if (bytes->size() > kMaxPngFileBytes) {
        logError(path.string(), "refused: larger than " + std::to_string(kMaxPngFileBytes >> 20) + " MB");
        return std::nullopt;
    }
    return decodePng(*bytes, path.string());
}

bool Texture::savePng(const std::filesystem::path& path, PngFormat format) const {
    // Encoding comes first, so a failure there leaves a file already at path untouched. encodePng
    // has logged its own reason.
    const std::optional<std::vector<std::uint8_t>> bytes = encodePng(format);
    if (!bytes) return false;
    if (!files::writeAtomically(path, *bytes)) {
        logError(path.string(), "cannot write the file");
        return false;
    }
    return true;
}

}  // namespace platform
