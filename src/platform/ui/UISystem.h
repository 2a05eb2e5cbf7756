// The interface toolkit's part of an engine: the canvases, animation and layout before rendering, the draw
// pass over the world, hit tests on the laid-out tree, and the text rasteriser whose counter shows which
// frames rendered glyphs. Pointer dispatch is the EventSystem's; it hit-tests through raycast() here.
// Engine layer: depends on platform/core, platform/render and the ui widgets' bases.
//
// Phases: BeforeRender animates every enabled animator (their end events follow at once, on the main loop)
// and lays every canvas out; AfterWorldRender draws the canvases in sort order, each in one pass in hierarchy
// order. The pointer dispatch and the tree walk lay the tree out afresh before they hit-test it, so what a
// finger hits, what a tool lists and what the player sees agree.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Subsystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Painter.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextRasterizer.h"

namespace platform {

class Animator;
class Engine;
class GameObject;
class Renderer;
struct PaintContext;

class UISystem : public Subsystem {
public:
    explicit UISystem(Engine& engine);
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // The engine's UI system; null when the engine was built without it.
    static UISystem* of(Engine& engine);

    void onInstalled(Engine& engine) override;
    // Lays the canvases out for the new size at once.
    void onScreenSizeChanged(int width, int height) override;

    // --- Phases (public for tools and tests that step them alone) -------------------------------------
    // Moves every enabled animator on by `seconds`, then delivers the end events of this step.
    void animate(float seconds);
    // Places every canvas's tree; does nothing while neither the tree, any element nor the screen has
    // changed since the last pass.
    void layout();
    void draw(Renderer& renderer);

    // --- Queries (rects of the last layout) -----------------------------------------------------------
    // The object of the topmost active, enabled raycast target under the screen point, or null, on the tree
    // as it is now: laid out again first if it changed (an object destroyed at the end of a frame, say).
    GameObject* raycast(Vector2 screen);
    // Canvases in draw order.
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    TextRasterizer& text() { return text_; }
    // Texts rasterised so far: a frame whose texts did not change adds none.
    long textRenders() const { return text_.renders(); }
    // Screen pixels per canvas unit at the last layout.
    float scale() const { return scale_; }
    // Frames of subtrees drawn from their kept layers so far (see RectDef::keepLayer).
    long layersReused() const { return layersReused_; }

    // --- Registration (canvases and animators call these when enabled and disabled) ------------------------
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    void sortCanvases();
    void addAnimator(Animator& animator);
    void removeAnimator(Animator& animator);

private:
    // What a node's subtree inherits in the layout pass.
    struct Inherited {
        Rect local;  // the parent's rect in its local canvas units
        ScreenMap map;
        Rect clip;
        float alpha = 1.0f;
        bool inLayer = false;  // inside a subtree with a kept layer
    };
    void layoutNode(GameObject& object, RectTransform& rect, const Inherited& parent, Canvas& canvas, bool root);
    void drawCanvas(Canvas& canvas, PaintContext& context, Renderer& renderer);
    // Paints drawList[begin, end); `clip` remembers the painter's clip across calls (null: unknown).
    void paintRange(const std::vector<Graphic*>& list, std::size_t begin, std::size_t end, PaintContext& context,
                    const Rect*& clip);
    // Draws the span from its kept layer, refreshing it first when due; false: it must be drawn live.
    bool drawLayer(const Canvas& canvas, const Canvas::LayerSpan& layer, PaintContext& context, Renderer& renderer);

    Engine& engine_;
    std::vector<Canvas*> canvases_;
    std::vector<Animator*> animators_;
    std::vector<Animator*> animating_;  // this step's animators, reused
    TextRasterizer text_;
    Painter painter_;
    float scale_ = 1.0f;
    long layersReused_ = 0;

    // What the last layout pass was made from.
    struct LaidOut {
        std::uint64_t hierarchy = 0;
        std::uint64_t elements = 0;
        std::uint64_t canvases = 0;
        int width = 0;
        int height = 0;
        bool operator==(const LaidOut&) const = default;
    };
    LaidOut laidOutFrom() const;
    LaidOut laidOut_{};
    bool everLaidOut_ = false;
    std::uint64_t canvasChanges_ = 0;
};

}  // namespace platform
