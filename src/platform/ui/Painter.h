// Draws the interface's shapes in engine screen pixels (origin bottom left) through the Renderer's batch:
// flat and textured rectangles, rounded rectangles and circles with smooth edges, filled sectors, all clipped
// to a screen rect. Keeps the circle textures that rounded corners are cut from.
// Engine layer: depends on platform/render and ui/Rect; knows nothing of widgets.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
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

    // Screen pixels to output pixels of the current renderer.
    float outputScale() const { return outputScale_; }

private:
    void use(const Texture* texture);
    void flush();
    SDL_FPoint toOutput(Vector2 screen) const;
    void evictCircles();
    // A white disc of this diameter with anti-aliased edges, in a margin; made once and kept while used.
    const Texture& circle(int diameterPx);

    struct CachedCircle {
        std::unique_ptr<Texture> texture;
        std::uint64_t lastUsed = 0;
    };

    Renderer* renderer_ = nullptr;
    const Texture* batchTexture_ = nullptr;
    float outputScale_ = 1.0f;
    std::uint64_t frame_ = 0;
    std::map<int, CachedCircle> circles_;
    std::vector<Vector2> outline_;  // reused by fillSector
};

// The outline in screen pixels of the part of `rect` inside the sector: the centre, then the boundary in the
// fill's direction. fillSector draws it as a fan.
void sectorOutline(const Rect& rect, const RadialFill& fill, std::vector<Vector2>& out);

}  // namespace platform
