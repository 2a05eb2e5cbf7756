/*
 * Draws strings into textures through SDL2_ttf. Both render and measure ask font for an opened
 * face, kept in a map by clamped size and weight and opened from the first installed candidate
 * file on a miss. render then lets the library draw a white surface, and toTexture copies its
 * coverage bottom row first. The object owns its faces until its destructor closes them; library
 * start, stop and face opening and closing run under one process-wide mutex.
 */
#include "platform/ui/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <mutex>
#include <string>

#include "platform/core/LogChannel.h"

namespace platform {
namespace {

// Searched in order, so a file further down is used only when those above it are not installed.
constexpr const char* kRegularFonts[] = {
    "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf",
    "/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf",
    "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
constexpr const char* kBoldFonts[] = {
    "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
    "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};
// font clamps requests to this range before the lookup, so sizes 1 and 3 both share the face of
// size 4.
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 512;

// SDL2_ttf keeps one FreeType library for the process, counted by TTF_Init and TTF_Quit, and FreeType
// wants opening and closing faces on it serialised: engines on several threads each rasterise with fonts of
// their own, and take this lock for everything that touches the shared library.
std::mutex& libraryMutex() {
    static std::mutex mutex;
    return mutex;
}

int ttfAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

// The surface's coverage as white pixels, rows flipped to run from the bottom.
Texture toTexture(SDL_Surface* surface) {
    Texture texture(surface->w, surface->h);
    std::span<std::uint8_t> bytes = texture.pixels();
    // RGBA32 names the byte order rather than the word layout, so alpha is byte 3 of a pixel on
    // any endianness.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return texture;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Source rows are stepped by pitch, which may exceed 4 * w because of padding; the
        // texture's rows are packed. In a surface 3 rows high, row 0 lands in row 2.
        const auto* row =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        std::uint8_t* out =
            &bytes[static_cast<std::size_t>(rgba->h - 1 - y) * rgba->w * Texture::kBytesPerPixel];
        for (int x = 0; x < rgba->w; ++x) {
            out[4 * x] = out[4 * x + 1] = out[4 * x + 2] = 255;
            out[4 * x + 3] = row[4 * x + 3];
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return texture;
}

}  // namespace

TextRasterizer::TextRasterizer() {
    std::lock_guard lock(libraryMutex());
    ready_ = TTF_Init() == 0;
    if (!ready_) log::error("UI", std::string("text rendering unavailable: ") + TTF_GetError());
}

TextRasterizer::~TextRasterizer() {
    std::lock_guard lock(libraryMutex());
    // Faces must be closed before TTF_Quit can shut the library down. Entries whose opening failed
    // are null and are skipped.
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ready_) TTF_Quit();
}

std::optional<std::filesystem::path> TextRasterizer::fontFile(bool bold) {
    std::error_code ignored;
    for (const char* path :
         bold ? std::span<const char* const>(kBoldFonts) : std::span<const char* const>(kRegularFonts))
        if (std::filesystem::is_regular_file(path, ignored)) return std::filesystem::path(path);
    // A missing bold file falls back to the regular list; font then thickens that face itself. The
    // recursion ends there, as the second call has bold off.
    if (bold) return fontFile(false);
    return std::nullopt;
}

TTF_Font* TextRasterizer::font(int pixelSize, bool bold) {
    if (!ready_) return nullptr;
    const int size = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    // The entry is made before opening, so a failure stays in the map as null and later requests
    // for that size and weight return at once without searching the disk again.
    auto [it, fresh] = fonts_.try_emplace({size, bold}, nullptr);
    if (!fresh) return it->second;
    const std::optional<std::filesystem::path> file = fontFile(bold);
    if (file) {
        std::lock_guard lock(libraryMutex());
        it->second = TTF_OpenFont(file->c_str(), size);
    }
    // The file name tells whether the bold request fell back to a regular file. Only then is the
    // style synthesised; a real bold face would otherwise be thickened twice.
    if (it->second && bold && file->filename().string().find("Bold") == std::string::npos)
        TTF_SetFontStyle(it->second, TTF_STYLE_BOLD);
    if (!it->second && !warned_) {
        warned_ = true;
        log::error("UI", file ? "cannot open the font " + file->string() + ": " + TTF_GetError()
                              : std::string("no font found; texts stay blank"));
    }
    return it->second;
}

std::optional<Texture> TextRasterizer::render(std::string_view text, int pixelSize, bool bold, int wrapWidth,
                                              TextAlign align) {
    if (text.empty()) return std::nullopt;
    TTF_Font* f = font(pixelSize, bold);
    if (!f) return std::nullopt;
    // Counted once a face is available, so empty texts and missing fonts leave the counter alone,
    // while a rendering that fails below still counts.
    ++renders_;
    // A string_view need not end in a zero byte, which the C call requires.
    const std::string line(text);
    const SDL_Color white{255, 255, 255, 255};
    // Alignment is a setting of the face, shared by all texts of this size and weight, so it is
    // set before each rendering.
    TTF_SetFontWrappedAlign(f, ttfAlign(align));
    // Wrapped rendering also honours "\n", so multi-line text without a width goes the same way.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(f, line.c_str(), white,
                                                          wrapWidth > 0 ? static_cast<Uint32>(wrapWidth) : 0);
    if (!surface) return std::nullopt;
    Texture texture = toTexture(surface);
    SDL_FreeSurface(surface);
    return texture;
}

std::pair<int, int> TextRasterizer::measure(std::string_view text, int pixelSize, bool bold) {
    TTF_Font* f = font(pixelSize, bold);
    if (!f || text.empty()) return {0, 0};
    int w = 0;
    int h = 0;
    TTF_SizeUTF8(f, std::string(text).c_str(), &w, &h);
    return {w, h};
}

}  // namespace platform
