// Turns strings into white-on-transparent textures with SDL2_ttf, one font file per weight and one opened
// font per pixel size, and counts every rasterisation so tests and benchmarks can see that a frame whose
// texts did not change renders no glyphs. Engine layer: depends on platform/render/Texture and SDL2_ttf.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/render/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

enum class TextAlign { Left, Center, Right };

class TextRasterizer {
public:
    TextRasterizer();
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // Rows from the bottom, white glyphs whose alpha is their coverage (a tint colours them). `wrapWidth` > 0
    // breaks lines at that many pixels and aligns them; 0 keeps one line per "\n". Empty when the text is
    // empty or no font could be opened (logged once).
    std::optional<Texture> render(std::string_view text, int pixelSize, bool bold, int wrapWidth = 0,
                                  TextAlign align = TextAlign::Left);
    // Pixel width and height of one line, without rasterising.
    std::pair<int, int> measure(std::string_view text, int pixelSize, bool bold);

    // Rasterisations so far.
    long renders() const { return renders_; }

    // The first font file found for the weight: the game's rounded sans, else DejaVu Sans.
    static std::optional<std::filesystem::path> fontFile(bool bold);

private:
    TTF_Font* font(int pixelSize, bool bold);

    bool ready_ = false;
    bool warned_ = false;
    long renders_ = 0;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace platform
