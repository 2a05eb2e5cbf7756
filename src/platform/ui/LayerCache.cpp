/*
 * Chooses each frame between drawing a subtree live, redrawing it into a texture and copying that
 * texture, by comparing snapshots of what its active graphics show. decide() runs first and leaves
 * the texture and its pixel shape in texture_ and shape_, which beginRefresh() and composite()
 * read. Three lists carry the state: capture() fills now_, last_ holds the latest frame and kept_
 * what the texture was last refreshed with.
 */
#include "platform/ui/LayerCache.h"

#include <utility>

#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

bool sameShape(const PixelRoundedRect& a, const PixelRoundedRect& b) {
    return a.radius == b.radius && a.rect.x == b.rect.x && a.rect.y == b.rect.y && a.rect.w == b.rect.w &&
           a.rect.h == b.rect.h;
}

// Intersecting leaves `inner` unchanged only when `outer` holds all of it.
bool inside(const Rect& inner, const Rect& outer) { return outer.intersect(inner) == inner; }

}  // namespace

void LayerCache::capture(std::span<Graphic* const> graphics) {
    now_.clear();
    for (const Graphic* graphic : graphics) {
        const RectTransform* rt = graphic->rectTransform();
        if (!rt || !graphic->isActiveAndEnabled()) continue;
        now_.push_back({graphic, graphic->look(), graphic->drawColor(), rt->screenRect(), rt->clip()});
    }
}

LayerCache::Use LayerCache::decide(std::span<Graphic* const> graphics, const Graphic* root, Painter& painter,
                                   Renderer& renderer) {
    capture(graphics);
    const std::optional<Graphic::OpaqueShape> opaque = root ? root->opaqueShape() : std::nullopt;
    const bool stillAsLast = now_ == last_;
    // Swapped before the early returns, so a frame drawn live still counts as the last one; the
    // older list becomes the next buffer for capture().
    std::swap(last_, now_);
    if (!opaque || !inside(opaque->rect, root->rectTransform()->clip())) return Use::Live;
    const PixelRoundedRect shape = painter.roundedRectPixels(opaque->rect, opaque->radius);
    const bool stillAsKept = valid_ && last_ == kept_ && sameShape(shape, shape_);
    // A change in frame 5 gives Live, frame 6 equals frame 5 and gives Refresh, frame 7 equals
    // kept_ and gives Reuse.
    if (!stillAsKept && !stillAsLast) return Use::Live;
    bool fresh = false;
    texture_ = renderer.layerTexture(this, shape.rect.w, shape.rect.h, fresh);
    if (!texture_) return Use::Live;
    // When `fresh` comes back set, the picture is drawn again even though the snapshot matches.
    if (stillAsKept && !fresh) return Use::Reuse;
    kept_ = last_;
    shape_ = shape;
    valid_ = true;
    return Use::Refresh;
}

void LayerCache::beginRefresh(Painter& painter, Color rootColor) {
    // The shape's top-left output pixel becomes pixel 0, 0 of the texture.
    painter.setTarget(texture_, {shape_.rect.x, shape_.rect.y});
    painter.clearTarget({rootColor.r, rootColor.g, rootColor.b, 0.0f});
}

void LayerCache::endRefresh(Painter& painter) { painter.setTarget(nullptr, {}); }

void LayerCache::composite(Painter& painter) {
    const int w = shape_.rect.w;
    const int h = shape_.rect.h;
    const int r = shape_.radius;
    const auto copy = [&](SDL_Rect area, bool blend) {
        painter.copyLayer(texture_, area, {shape_.rect.x + area.x, shape_.rect.y + area.y}, blend);
    };
    if (r == 0) {
        copy({0, 0, w, h}, false);
        return;
    }
    // SDL's copies cost per row as much as per pixel: the full-width middle in one copy, then the bands
    // between the corners, then the corners, which hold the root's soft edges.
    copy({0, r, w, h - 2 * r}, false);
    copy({r, 0, w - 2 * r, r}, false);
    copy({r, h - r, w - 2 * r, r}, false);
    for (const SDL_Point corner : {SDL_Point{0, 0}, SDL_Point{w - r, 0}, SDL_Point{0, h - r}, SDL_Point{w - r, h - r}})
        copy({corner.x, corner.y, r, r}, true);
}

}  // namespace platform
