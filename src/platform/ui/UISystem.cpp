/*
 * Runs the interface's frame: before rendering it advances animators and lays out the canvases,
 * and after the world is rendered it paints them. Layout walks each canvas's object tree once and
 * leaves flat lists of graphics, pointer elements and cached layers in drawing order. Drawing
 * follows those lists forwards and hit testing follows them backwards, so what is painted last is
 * hit first. A snapshot of version counters and the screen size lets layout return early when
 * nothing changed.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cassert>
#include <memory>
#include <span>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayerCache.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIElement.h"

namespace platform {

UISystem::UISystem(Engine& engine) : engine_(engine) {}

UISystem* UISystem::of(Engine& engine) { return engine.findSubsystem<UISystem>(); }

void UISystem::onInstalled(Engine& engine) {
    // Animation comes first so that the rects it moves are placed in the same frame.
    engine.addPhaseCall(Phase::BeforeRender, *this, [this] {
        animate(engine_.time().deltaTime);
        layout();
    });
    engine.addPhaseCall(Phase::AfterWorldRender, *this, [this] {
        if (Renderer* renderer = engine_.renderer()) draw(*renderer);
    });
}

void UISystem::onScreenSizeChanged(int, int) { layout(); }

// --- Canvases ---------------------------------------------------------------------------------------

void UISystem::addCanvas(Canvas& canvas) {
    // Adding a listed canvas again makes no second entry, but still sorts the list anew.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
    sortCanvases();
}

void UISystem::removeCanvas(Canvas& canvas) {
    std::erase(canvases_, &canvas);
    // Erasing keeps the order, so no sort is needed, but the count must change for the next layout
    // to run.
    ++canvasChanges_;
}

void UISystem::sortCanvases() {
    ++canvasChanges_;
    // Stable, so canvases of equal order keep their relative places: A(10), B(0), C(10) becomes B,
    // A, C, with C on top.
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder() < b->sortOrder(); });
}

// --- Animation --------------------------------------------------------------------------------------

void UISystem::addAnimator(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
        animators_.push_back(&animator);
}

void UISystem::removeAnimator(Animator& animator) { std::erase(animators_, &animator); }

void UISystem::animate(float seconds) {
    // A copy: end listeners may switch animators on and off. Their memory lasts until the end of the frame.
    animating_.assign(animators_.begin(), animators_.end());
    for (Animator* animator : animating_)
        if (!animator->destroyed() && animator->isActiveAndEnabled()) animator->advance(seconds);
    // Ends are delivered only after every animator has advanced, so a listener cannot disturb the
    // first loop. Being active is not checked again: an animator switched off meanwhile still gets
    // its deliverEnd call.
    for (Animator* animator : animating_)
        if (!animator->destroyed()) animator->deliverEnd();
}

// --- Layout -----------------------------------------------------------------------------------------

UISystem::LaidOut UISystem::laidOutFrom() const {
    // Everything that makes a finished layout stale; a change to any one of these values makes the
    // comparison in layout fail.
    return {engine_.hierarchyVersion(), RectTransform::changes(), canvasChanges_, engine_.screenWidth(),
            engine_.screenHeight()};
}

void UISystem::layout() {
    if (everLaidOut_ && laidOutFrom() == laidOut_) return;
    const int w = engine_.screenWidth();
    const int h = engine_.screenHeight();
    scale_ = Canvas::scaleFor(w, h);
    const Vector2 size = Canvas::sizeFor(w, h);
    const Rect screen{0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)};
    for (Canvas* canvas : canvases_) {
        // Cleared before the RectTransform check, so a canvas that has lost its rect keeps no
        // stale pointers from the previous pass.
        canvas->drawList_.clear();
        canvas->hitList_.clear();
        canvas->layers_.clear();
        GameObject& root = canvas->gameObject();
        RectTransform* rect = root.getComponent<RectTransform>();
        if (!rect) continue;
        // The root starts from the full canvas size in canvas units, a map that only scales, the
        // whole screen as clip and an alpha of 1.
        layoutNode(root, *rect, {{0.0f, 0.0f, size.x, size.y}, {{0.0f, 0.0f}, {scale_, scale_}}, screen, 1.0f},
                   *canvas, true);
    }
    // Taken after the pass: groups that fit their content resize themselves in it.
    laidOut_ = laidOutFrom();
    everLaidOut_ = true;
}

void UISystem::layoutNode(GameObject& object, RectTransform& rect, const Inherited& parent, Canvas& canvas,
                          bool root) {
    const RectDef& def = rect.def();
    Rect local = root ? parent.local : placeInParent(def, parent.local);
    if (LayoutGroup* group = rect.group_) {
        group->arrange(rect, local);
        // arrange may have resized this rect to fit its content, so it is placed a second time. A
        // root keeps the canvas size regardless.
        if (!root) local = placeInParent(def, parent.local);
    }
    // The pivot is a share of the rect: x 100, width 200 and pivot 0.5 give 200, the point that
    // stays put when the scale changes.
    const Vector2 pivot{local.x + def.pivot.x * local.width, local.y + def.pivot.y * local.height};
    const ScreenMap map = root ? parent.map : parent.map.scaledAbout(pivot, def.scale);
    rect.localRect_ = local;
    rect.map_ = map;
    rect.screenRect_ = map.apply(local);
    rect.clip_ = parent.clip;
    // Alpha multiplies down the tree: 0.5 inside a parent at 0.5 gives 0.25.
    rect.inheritedAlpha_ = parent.alpha * def.alpha;
    rect.canvasScale_ = scale_;
    rect.laidOutFrame_ = engine_.time().frameCount;

    // A layer inside an open layer is ignored, so a canvas's spans never overlap and are stored in
    // ascending order, which drawCanvas relies on.
    const bool opensLayer = def.keepLayer && !parent.inLayer;
    if (opensLayer && !rect.layer_) rect.layer_ = std::make_unique<LayerCache>();
    const std::size_t firstGraphic = canvas.drawList_.size();
    const Rect& clip = parent.clip;
    // Cut to the clip, so the part of an element scrolled out of its viewport does not catch the
    // pointer.
    const Rect hitRect = rect.screenRect_.intersect(clip);
    for (const RectTransform::Attached& attached : rect.elements_) {
        attached.element->setScreenRect(hitRect);
        canvas.hitList_.push_back(attached.element);
        if (Graphic* graphic = attached.graphic) {
            graphic->rect_ = &rect;
            canvas.drawList_.push_back(graphic);
        }
    }
    // Read before the children append theirs, so this is the object's own first graphic, or null
    // if it has none.
    Graphic* ownGraphic = canvas.drawList_.size() > firstGraphic ? canvas.drawList_[firstGraphic] : nullptr;

    // A clipping rect passes on its already clipped area, so nested viewports intersect. The clip
    // applies to the children only; the rect itself keeps its parent's.
    const Inherited inherited{local, map, def.clipChildren ? hitRect : clip, rect.inheritedAlpha_,
                              parent.inLayer || opensLayer};
    for (GameObject* child : object.children()) {
        if (child->destroyed() || !child->activeSelf()) continue;
        RectTransform* childRect = child->getComponent<RectTransform>();
        // A child without a RectTransform ends the walk, and its descendants are not laid out
        // either.
        if (childRect) layoutNode(*child, *childRect, inherited, canvas, false);
    }
    // Recorded after the children, so the half-open span covers the whole subtree.
    if (opensLayer) canvas.layers_.push_back({&rect, ownGraphic, firstGraphic, canvas.drawList_.size()});
}

// --- Drawing ----------------------------------------------------------------------------------------

void UISystem::draw(Renderer& renderer) {
    if (!renderer.valid() || canvases_.empty()) return;
    painter_.begin(renderer);
    PaintContext context{painter_, text_};
    for (Canvas* canvas : canvases_) drawCanvas(*canvas, context, renderer);
    painter_.end();
}

void UISystem::drawCanvas(Canvas& canvas, PaintContext& context, Renderer& renderer) {
    const std::vector<Graphic*>& list = canvas.drawList_;
    const Rect* clip = nullptr;
    std::size_t next = 0;
    // With 10 graphics and a layer over 3 to 6 (6 excluded), 0 to 2 are painted, then the layer,
    // then 6 to 9. If drawLayer declines, next stays at 3 and the layer's graphics are painted
    // live with the following range.
    for (const Canvas::LayerSpan& layer : canvas.layers_) {
        paintRange(list, next, layer.begin, context, clip);
        next = layer.begin;
        if (!drawLayer(canvas, layer, context, renderer)) continue;
        // Drawing the layer may have changed the painter's clip, so the next graphic must set its
        // own again.
        clip = nullptr;
        next = layer.end;
    }
    paintRange(list, next, list.size(), context, clip);
}

void UISystem::paintRange(const std::vector<Graphic*>& list, std::size_t begin, std::size_t end,
                          PaintContext& context, const Rect*& clip) {
    for (std::size_t i = begin; i < end; ++i) {
        Graphic* graphic = list[i];
        // The list dates from the last layout, so whether a graphic is enabled is checked again at
        // each draw.
        if (!graphic->isActiveAndEnabled() || !graphic->rect_) continue;
        const Rect& wanted = graphic->rect_->clip();
        // The clip is set only when it differs from the last one, so neighbours in the same
        // viewport share one setClip call.
        if (!clip || !(*clip == wanted)) {
            painter_.setClip(wanted);
            clip = &wanted;
        }
        graphic->paint(context);
    }
}

bool UISystem::drawLayer(const Canvas& canvas, const Canvas::LayerSpan& layer, PaintContext& context,
                         Renderer& renderer) {
    const std::span<Graphic* const> graphics(canvas.drawList_.data() + layer.begin, layer.end - layer.begin);
    LayerCache& cache = *layer.rect->layer_;
    const LayerCache::Use use = cache.decide(graphics, layer.root, painter_, renderer);
    if (use == LayerCache::Use::Live) return false;
    if (use == LayerCache::Use::Refresh) {
        cache.beginRefresh(painter_, layer.root->drawColor());
        // Starts with no known clip, so the first graphic painted into the cache sets one.
        const Rect* clip = nullptr;
        paintRange(canvas.drawList_, layer.begin, layer.end, context, clip);
        cache.endRefresh(painter_);
    } else {
        ++layersReused_;
    }
    // Reached by refreshed and reused layers alike: the kept picture is what goes on the screen.
    cache.composite(painter_);
    return true;
}

// --- Hit tests -------------------------------------------------------------------------------------

GameObject* UISystem::raycast(Vector2 screen) {
    // Brings the hit rects up to date with changes made since the last frame; it returns at once
    // if there are none.
    layout();
    for (auto canvas = canvases_.rbegin(); canvas != canvases_.rend(); ++canvas) {
        const std::vector<UIElement*>& hits = (*canvas)->hitList_;
        // Last drawn comes first, so a child is tried before its parent and a higher canvas before
        // a lower one. Destroyed elements may still be listed and are passed over.
        for (auto element = hits.rbegin(); element != hits.rend(); ++element)
            if (!(*element)->destroyed() && (*element)->catches(screen)) return &(*element)->gameObject();
    }
    return nullptr;
}

}  // namespace platform
