// Draws the engine's sprites, lines and meshes through SDL2's renderer, on a window or into an off-screen
// software surface (no video driver needed, pixel-identical runs), then the registered overlays.
// Depends on platform/core and SDL2; knows nothing of the game or of the UI toolkit that adds overlays.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Subsystem.h"
#include "platform/render/Affine2.h"
#include "platform/render/PixelView.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace platform {

class Drawable;
class Engine;

struct RendererDef {
    SDL_Window* window = nullptr;  // null: draw into an off-screen software surface
    int width = 0;                 // off-screen size; 0 takes the engine's screen size
    int height = 0;
};

class Renderer : public Subsystem {
public:
    using Overlay = std::function<void(Renderer&)>;

    // A failure to create the SDL renderer is logged; such a renderer draws nothing (valid() is false).
    Renderer(Engine& engine, const RendererDef& def);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Renders in Phase::Render, after the routines due and before the interface draws over the world.
    void onInstalled(Engine& engine) override;

    bool valid() const { return sdl_ != nullptr; }
    SDL_Renderer* sdl() { return sdl_; }
    Engine& engine() { return engine_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Clears with the main camera's background, draws every active, enabled drawable by sorting order,
    // then world z (farther first), then creation order, then the overlays in the order added. The
    // off-screen surface follows changes of the engine's screen size.
    void render();
    // Shows the frame on the window. Read the frame (capture) before this.
    void present();
    // The last rendered frame, rows from the bottom.
    Texture capture();
    // The same frame read in place, for a reader that samples a few of its pixels: no copy. Valid until the
    // next render. Off-screen renderers only; empty (0 x 0) on a window.
    PixelView frameView();

    // Overlays draw after the scene, in output pixels; removing one inside an overlay is allowed.
    int addOverlay(Overlay overlay);
    void removeOverlay(int id);

    // --- For drawables and overlays while render() runs -----------------------------------------
    // World (x, y) to output pixels (origin top left, y down, SDL's convention) for this frame's camera.
    const Affine2& worldToPixel() const { return worldToPixel_; }
    // Engine screen pixels (origin bottom left) to output pixels.
    Vector2 screenToPixel(Vector2 screen) const;
    // The geometry batch, in output pixels: triangles as index triples into the vertices.
    std::vector<SDL_Vertex>& batchVertices() { return vertices_; }
    std::vector<int>& batchIndices() { return indices_; }
    // Draws the batch, sampling `texture` when given (null: flat colours), and empties it.
    void flush(const Texture* texture = nullptr);
    // Blends `color` over the output rectangle `area` (top left corner and size), pixel for pixel as SDL's
    // own blended fill, but in a loop the compiler vectorises: SDL spent a quarter of a frame on a
    // translucent shade over the whole screen. Off-screen surfaces only, drawing to the output (not to a
    // texture); false elsewhere, where the caller fills through SDL.
    bool blendFill(const SDL_FRect& area, SDL_Color color);
    // Copies `source` (texture pixels, rows from the bottom) tinted on to the upright output rectangle
    // `target` (output pixels, top left corner and size): far cheaper than triangles in software.
    void copy(const Texture& texture, PixelRect source, SDL_FRect target, SDL_Color tint);
    // The SDL texture holding `texture`'s current pixels, uploaded again only after they change.
    SDL_Texture* sdlTexture(const Texture& texture);
    // A picture of `width` x `height` output pixels to draw into (as a render target) and copy from, kept
    // for `owner` while it asks for it every few frames and dropped with the SDL renderer. `fresh` says its
    // pixels are undefined: it was just made. Null where the renderer cannot draw into textures.
    SDL_Texture* layerTexture(const void* owner, int width, int height, bool& fresh);

    static SDL_Color toSdl(Color color);

private:
    struct DrawEntry {
        int order = 0;
        float z = 0.0f;
        std::uint32_t sequence = 0;
        Drawable* drawable = nullptr;
    };
    struct OverlaySlot {
        int id = 0;
        Overlay draw;
    };
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    void createSoftware(int width, int height);
    void destroySdl();
    void followScreenSize();
    void prepareView();
    void collectDrawables();
    void drawOverlays();
    void evictUnusedTextures();
    void copySurfaceFlipped(std::span<std::uint8_t> bytes);
    bool clipToOutput(SDL_Rect& from, SDL_FRect& target) const;

    Engine& engine_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int seenScreenWidth_ = 0;
    int seenScreenHeight_ = 0;
    std::uint64_t frame_ = 0;

    Affine2 worldToPixel_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<std::uint8_t> upload_;  // staging rows for sdlTexture, reused
    std::vector<DrawEntry> entries_;
    std::vector<std::unique_ptr<OverlaySlot>> overlays_;
    int nextOverlayId_ = 1;
    bool drawingOverlays_ = false;
    std::unordered_map<std::uint64_t, CachedTexture> textures_;
    std::unordered_map<const void*, CachedTexture> layers_;  // `version` unused
};

}  // namespace platform
