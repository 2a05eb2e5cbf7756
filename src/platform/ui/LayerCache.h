// A still subtree drawn once into an off-screen picture and copied from there while nothing in it changes:
// a dialog at rest costs one copy instead of every shape and text in it. The subtree's root must cover its
// rect with an opaque rectangle or rounded rectangle, which is copied without blending (only its corners
// blend), and the subtree is cut to that rect. Otherwise, and until a change has held for one frame, the
// subtree draws as usual, so animations never pay for a picture they would throw away.
// Engine layer: depends on platform/render and ui/Graphic.
#pragma once

#include <SDL.h>

#include <span>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/Painter.h"

namespace platform {

class Renderer;

class LayerCache {
public:
    enum class Use {
        Live,     // draw the subtree as usual
        Refresh,  // draw it between beginRefresh() and endRefresh(), then composite()
        Reuse,    // composite() alone
    };

    // Compares this frame's look of `graphics` (the subtree in draw order; `root` is the root's own graphic,
    // if any) with the kept picture and with the last frame.
    Use decide(std::span<Graphic* const> graphics, const Graphic* root, Painter& painter, Renderer& renderer);
    // Points the painter at the picture, cleared to the root's colour with no alpha, so the root's soft
    // edges keep their colour there.
    void beginRefresh(Painter& painter, Color rootColor);
    void endRefresh(Painter& painter);
    void composite(Painter& painter);

private:
    struct Entry {
        const Graphic* graphic = nullptr;
        Graphic::Look look;
        Color color;
        Rect rect;
        Rect clip;
        bool operator==(const Entry&) const = default;
    };

    void capture(std::span<Graphic* const> graphics);

    std::vector<Entry> now_;
    std::vector<Entry> last_;
    std::vector<Entry> kept_;
    PixelRoundedRect shape_;
    SDL_Texture* texture_ = nullptr;
    bool valid_ = false;
};

}  // namespace platform
