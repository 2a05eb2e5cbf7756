// Draws the interface's shapes in engine screen pixels (origin bottom left) through the Renderer's batch:
// flat and textured rectangles, rounded rectangles and circles with smooth edges, filled sectors, all clipped
// to a screen rect. Keeps the circle textures that rounded corners are cut from.
// Engine layer: depends on platform/render and ui/Rect; knows nothing of widgets.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"
#include "platform/ui/Rect.h"

namespace platform {

class Renderer;

// A rectangle of a texture in 0..1 coordinates with v = 0 at the bottom row (as Texture stores rows).
struct TextureArea {
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 1.0f;
    float v1 = 1.0f;
};

// Where a radial fill starts and which way it grows.
struct RadialFill {
    float amount = 1.0f;         // 0..1 of the full turn
    float startDegrees = 90.0f;  // 0 = right, 90 = top, counter-clockwise
    bool clockwise = true;
};

// A rounded rectangle on whole output pixels, as fillRoundedRect draws it: output pixels, origin top left.
struct PixelRoundedRect {
    SDL_Rect rect{};
    int radius = 0;  // 0: square corners
};

class Painter {
public:
    // Draws nothing until begin(); between begin() and end() every call goes to that renderer.
    void begin(Renderer& renderer);
    void end();

    // Later calls draw only inside `screen` (intersected with the output).
    void setClip(const Rect& screen);

    void fillRect(const Rect& screen, Color color);
    void drawTexture(const Texture& texture, const Rect& screen, const TextureArea& area, Color tint);
    // `radius` in screen pixels, clamped to half the shorter side.
    void fillRoundedRect(const Rect& screen, float radius, Color color);
    // The ellipse inscribed in `screen`.
    void fillEllipse(const Rect& screen, Color color);
    // The part of the inscribed ellipse inside the sector from its centre: a round gauge or timer.
    void fillEllipseSector(const Rect& screen, const RadialFill& fill, Color color);
    // The part of the rect inside the sector from its centre, flat or with `texture` over the rect (a circle
    // texture makes a round gauge).
    void fillSector(const Rect& screen, const RadialFill& fill, Color color, const Texture* texture = nullptr,
                    const TextureArea& area = {});

    // Later calls draw into `target` (null: the screen), whose top left corner is `origin` on the output.
    void setTarget(SDL_Texture* target, SDL_Point origin);
    // Fills the whole current target with `color`, alpha included, replacing what is there.
    void clearTarget(Color color);
    // Copies `area` of `layer` to the current output with its top left corner at `at` (output pixels),
    // blended, or replacing what is there.
    void copyLayer(SDL_Texture* layer, const SDL_Rect& area, SDL_Point at, bool blend);
    // Where fillRoundedRect(screen, radius, ...) puts its pixels on the screen's output.
    PixelRoundedRect roundedRectPixels(const Rect& screen, float radius) const;

    // Screen pixels to output pixels of the current renderer.
    float outputScale() const { return outputScale_; }

private:
    void use(const Texture* texture);
    void flush();
    SDL_FPoint toOutput(Vector2 screen) const;
    // Rounded rect edges and radius on whole output pixels, in screen pixels.
    struct Snapped {
        float x0, y0, x1, y1, radius;
        int diameter;
    };
    Snapped snapRoundedRect(const Rect& screen, float radius) const;
    void evictCircles();
    // A disc of this diameter in `color` (alpha aside) with anti-aliased edges, in a margin; made once and
    // kept while used. A picture in its own colour copies about three times faster in software than a
    // tinted one.
    const Texture& circle(int diameterPx, Color color);

    struct CachedCircle {
        std::unique_ptr<Texture> texture;
        std::uint64_t lastUsed = 0;
    };

    Renderer* renderer_ = nullptr;
    const Texture* batchTexture_ = nullptr;
    float outputScale_ = 1.0f;
    SDL_Point origin_{0, 0};  // of the current target on the output
    std::uint64_t frame_ = 0;
    std::map<std::pair<int, std::uint32_t>, CachedCircle> circles_;  // by diameter and 0xRRGGBB
    std::vector<Vector2> outline_;  // reused by fillSector
};

// The colour's 8-bit red, green and blue as 0xRRGGBB, alpha left out: the key of pictures drawn in their
// own colour.
std::uint32_t packedRgb(Color color);

// The outline in screen pixels of the part of `rect` inside the sector: the centre, then the boundary in the
// fill's direction. fillSector draws it as a fan.
void sectorOutline(const Rect& rect, const RadialFill& fill, std::vector<Vector2>& out);

}  // namespace platform
