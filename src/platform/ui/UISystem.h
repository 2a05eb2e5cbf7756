// The interface toolkit's runtime for one engine: the canvases, the layout pass, the pointer dispatch
// (pointer-over for the mouse, id -1, and each finger; press, click, enter and exit, drag, wheel), the draw
// pass after the world, and the text rasteriser whose counter shows which frames rendered glyphs.
// Engine layer: depends on platform/core, platform/input, platform/render and the ui widgets' bases.
//
// Frame order: pointer dispatch (before the components' frame calls; widgets' hooks run there), then the
// frame calls, then animation and layout, then drawing after the world. Dispatch, drawing and the tree walk
// each lay the tree out afresh, so what a finger hits, what a tool lists and what the player sees agree.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/ui/Painter.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextRasterizer.h"

namespace platform {

class Canvas;
class Component;
class Engine;
class GameObject;
class Renderer;
class RectTransform;

class UISystem {
public:
    explicit UISystem(Engine& engine);
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // The engine's UI system; null before its first canvas was enabled.
    static UISystem* of(Engine& engine);
    // The engine's UI system, made now if it has none yet (canvases call it when enabled).
    static UISystem& ensure(Engine& engine);

    // --- Phases ---------------------------------------------------------------------------------------
    void dispatchPointers();
    void layout();
    void draw(Renderer& renderer);

    // --- Queries (rects of the last layout) ---------------------------------------------------------------
    // The object of the topmost active, enabled raycast target under the screen point, or null.
    GameObject* raycast(Vector2 screen) const;
    // Canvases in draw order.
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    TextRasterizer& text() { return text_; }
    // Texts rasterised so far: a frame whose texts did not change adds none.
    long textRenders() const { return text_.renders(); }
    // Screen pixels a pressed pointer must move before a drag begins.
    float dragThreshold() const;

    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    // Called by canvases whose sort order changed.
    void sortCanvases();

    // For the canvases until the engine runs the phases itself: runs dispatch and layout once per frame.
    void frameFromCanvas(const Canvas& canvas);

private:
    struct TargetRef {
        Handle<Component> component;
        PointerTarget* target = nullptr;
        PointerTarget* get() const { return component ? target : nullptr; }
        bool operator==(const TargetRef& o) const { return get() == o.get(); }
    };
    struct PointerState {
        int id = 0;
        bool down = false;
        bool dragging = false;
        bool seen = false;  // touched this frame
        Vector2 pressPosition;
        Vector2 lastPosition;
        TargetRef hover;
        TargetRef press;
        TargetRef drag;
    };

    static TargetRef findTarget(GameObject* hit, unsigned kind);
    PointerState& state(int id);
    void pointer(PointerState& s, Vector2 at, bool pressed, bool released, bool cancelled);
    void release(PointerState& s, Vector2 at, bool click);
    void hover(PointerState& s, const TargetRef& target, const UIPointerEvent& event);
    void layoutNode(GameObject& object, RectTransform& rect, const Rect& parentLocal,
                    const ScreenMap& parentMap, const Rect& clip, float alpha, Canvas& canvas, bool root);
    void followRenderer();

    Engine& engine_;
    std::vector<Canvas*> canvases_;
    std::vector<PointerState> pointers_;
    TextRasterizer text_;
    Painter painter_;
    Renderer* renderer_ = nullptr;
    int overlay_ = 0;
    long drivenFrame_ = -1;
    float scale_ = 1.0f;
};

}  // namespace platform
