#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIElement.h"

namespace platform {
namespace {

constexpr int kMouse = -1;
constexpr int kPrimaryButton = 0;
// Canvas units a press travels before it counts as a drag.
constexpr float kDragThresholdUnits = 14.0f;

std::unique_ptr<UISystem> gSystem;
Engine* gOwner = nullptr;

}  // namespace

UISystem* UISystem::of(Engine& engine) { return gOwner == &engine ? gSystem.get() : nullptr; }

UISystem& UISystem::ensure(Engine& engine) {
    if (gOwner != &engine || !gSystem) {
        gSystem.reset();
        gSystem = std::make_unique<UISystem>(engine);
        gOwner = &engine;
    }
    return *gSystem;
}

UISystem::UISystem(Engine& engine) : engine_(engine) {}

UISystem::~UISystem() {
    if (renderer_ && overlay_ != 0 && engine_.renderer() == renderer_) renderer_->removeOverlay(overlay_);
}

// --- Canvases ---------------------------------------------------------------------------------------

void UISystem::addCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
    sortCanvases();
    followRenderer();
}

void UISystem::removeCanvas(Canvas& canvas) {
    std::erase(canvases_, &canvas);
    if (!canvases_.empty()) return;
    drivenFrame_ = -1;
    if (!renderer_) return;
    // Without canvases nothing draws; the overlay must not outlive a renderer the engine replaces.
    if (engine_.renderer() == renderer_) renderer_->removeOverlay(overlay_);
    renderer_ = nullptr;
    overlay_ = 0;
}

void UISystem::sortCanvases() {
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder() < b->sortOrder(); });
}

void UISystem::followRenderer() {
    Renderer* current = engine_.renderer();
    if (current == renderer_) return;
    if (renderer_ && overlay_ != 0) renderer_->removeOverlay(overlay_);
    renderer_ = current;
    overlay_ = 0;
    if (renderer_) overlay_ = renderer_->addOverlay([this](Renderer& r) { draw(r); });
}

void UISystem::frameFromCanvas(const Canvas& canvas) {
    if (canvases_.empty() || canvases_.front() != &canvas || drivenFrame_ == engine_.time().frameCount)
        return;
    drivenFrame_ = engine_.time().frameCount;
    followRenderer();
    dispatchPointers();
}

// --- Layout -----------------------------------------------------------------------------------------

void UISystem::layout() {
    const int w = engine_.screenWidth();
    const int h = engine_.screenHeight();
    scale_ = Canvas::scaleFor(w, h);
    const Vector2 size = Canvas::sizeFor(w, h);
    const Rect screen{0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)};
    for (Canvas* canvas : canvases_) {
        canvas->drawList_.clear();
        canvas->hitList_.clear();
        GameObject& root = canvas->gameObject();
        RectTransform* rect = root.getComponent<RectTransform>();
        if (!rect) continue;
        layoutNode(root, *rect, {0.0f, 0.0f, size.x, size.y}, {{0.0f, 0.0f}, {scale_, scale_}}, screen, 1.0f,
                   *canvas, true);
    }
}

void UISystem::layoutNode(GameObject& object, RectTransform& rect, const Rect& parentLocal,
                          const ScreenMap& parentMap, const Rect& clip, float alpha, Canvas& canvas,
                          bool root) {
    const RectDef& def = rect.def();
    const Rect local = root ? parentLocal : placeInParent(def, parentLocal);
    const Vector2 pivot{local.x + def.pivot.x * local.width, local.y + def.pivot.y * local.height};
    const ScreenMap map = root ? parentMap : parentMap.scaledAbout(pivot, def.scale);
    rect.localRect_ = local;
    rect.map_ = map;
    rect.screenRect_ = map.apply(local);
    rect.clip_ = clip;
    rect.inheritedAlpha_ = alpha * def.alpha;
    rect.canvasScale_ = scale_;
    rect.laidOutFrame_ = engine_.time().frameCount;

    const Rect hitRect = rect.screenRect_.intersect(clip);
    for (const auto& component : object.components()) {
        if (component->destroyed() || !component->enabled()) continue;
        auto* element = dynamic_cast<UIElement*>(component.get());
        if (!element) continue;
        element->setScreenRect(hitRect);
        canvas.hitList_.push_back(element);
        if (auto* graphic = dynamic_cast<Graphic*>(element)) {
            graphic->rect_ = &rect;
            canvas.drawList_.push_back(graphic);
        }
    }

    const Rect childClip = def.clipChildren ? hitRect : clip;
    for (GameObject* child : object.children()) {
        if (child->destroyed() || !child->activeSelf()) continue;
        RectTransform* childRect = child->getComponent<RectTransform>();
        if (childRect)
            layoutNode(*child, *childRect, local, map, childClip, rect.inheritedAlpha_, canvas, false);
    }
}

// --- Drawing ----------------------------------------------------------------------------------------

void UISystem::draw(Renderer& renderer) {
    if (!renderer.valid()) return;
    layout();
    painter_.begin(renderer);
    PaintContext context{painter_, text_};
    for (Canvas* canvas : canvases_) {
        const Rect* clip = nullptr;
        for (Graphic* graphic : canvas->drawList_) {
            if (!graphic->isActiveAndEnabled() || !graphic->rect_) continue;
            const Rect& wanted = graphic->rect_->clip();
            if (!clip || !(*clip == wanted)) {
                painter_.setClip(wanted);
                clip = &wanted;
            }
            graphic->paint(context);
        }
    }
    painter_.end();
}

// --- Pointer ----------------------------------------------------------------------------------------

GameObject* UISystem::raycast(Vector2 screen) const {
    for (auto canvas = canvases_.rbegin(); canvas != canvases_.rend(); ++canvas) {
        const std::vector<UIElement*>& hits = (*canvas)->hitList_;
        for (auto element = hits.rbegin(); element != hits.rend(); ++element)
            if (!(*element)->destroyed() && (*element)->catches(screen)) return &(*element)->gameObject();
    }
    return nullptr;
}

float UISystem::dragThreshold() const { return std::max(4.0f, kDragThresholdUnits * scale_); }

UISystem::TargetRef UISystem::findTarget(GameObject* hit, unsigned kind) {
    for (GameObject* o = hit; o; o = o->parent()) {
        for (const auto& component : o->components()) {
            if (component->destroyed() || !component->enabled()) continue;
            auto* target = dynamic_cast<PointerTarget*>(component.get());
            if (target && (target->pointerKinds() & kind))
                return {Handle<Component>(component.get()), target};
        }
        if (o->getComponent<Canvas>()) break;
    }
    return {};
}

UISystem::PointerState& UISystem::state(int id) {
    for (PointerState& s : pointers_)
        if (s.id == id) return s;
    pointers_.push_back({});
    pointers_.back().id = id;
    return pointers_.back();
}

void UISystem::dispatchPointers() {
    // Objects may have gone since the last pass: hit tests run on the tree as it is now.
    layout();
    const Input& input = engine_.input();
    for (PointerState& s : pointers_) s.seen = false;
    // Fingers drive the UI when there are any; SDL's mouse events mirror the first finger then.
    if (input.touchCount() > 0) {
        PointerState& mouse = state(kMouse);
        if (mouse.down) release(mouse, mouse.lastPosition, false);
        mouse.seen = true;
        for (int i = 0; i < input.touchCount(); ++i) {
            const Touch touch = input.getTouch(i);
            PointerState& s = state(touch.fingerId);
            s.seen = true;
            pointer(s, touch.position, touch.phase == TouchPhase::Began,
                    touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled,
                    touch.phase == TouchPhase::Canceled);
        }
    } else {
        PointerState& mouse = state(kMouse);
        mouse.seen = true;
        pointer(mouse, input.mousePosition(), input.getMouseButtonDown(kPrimaryButton),
                input.getMouseButtonUp(kPrimaryButton), false);
    }
    // Fingers that vanished without an end (a cancelled scene) let go without a click.
    for (PointerState& s : pointers_)
        if (!s.seen && s.id != kMouse) {
            if (s.down) release(s, s.lastPosition, false);
            hover(s, {}, {s.id, s.lastPosition, s.pressPosition, {}, {}});
        }
    std::erase_if(pointers_, [](const PointerState& s) { return !s.seen && s.id != kMouse && !s.down; });
}

void UISystem::hover(PointerState& s, const TargetRef& target, const UIPointerEvent& event) {
    if (s.hover == target) return;
    const TargetRef old = s.hover;
    s.hover = target;
    if (PointerTarget* t = old.get()) t->onPointerExit(event);
    if (PointerTarget* t = target.get()) t->onPointerEnter(event);
}

void UISystem::pointer(PointerState& s, Vector2 at, bool pressed, bool released, bool cancelled) {
    const bool finger = s.id != kMouse;
    UIPointerEvent event{s.id, at, s.pressPosition, at - s.lastPosition, {}};
    GameObject* hit = raycast(at);
    // A finger is over something only while it touches.
    if (!finger || pressed || s.down) hover(s, findTarget(hit, PointerTarget::kEnter), event);
    if (pressed) {
        s.down = true;
        s.dragging = false;
        s.pressPosition = at;
        s.lastPosition = at;
        event.pressPosition = at;
        event.delta = {};
        s.press = findTarget(hit, PointerTarget::kPress);
        s.drag = findTarget(hit, PointerTarget::kDrag);
        if (PointerTarget* t = s.press.get()) t->onPointerDown(event);
    } else if (s.down && !(at == s.lastPosition)) {
        if (!s.dragging && s.drag.get() && Vector2::distance(at, s.pressPosition) >= dragThreshold()) {
            s.dragging = true;
            // The drag takes the pointer over: the press it started on ends without a click.
            if (!(s.press == s.drag)) {
                const TargetRef press = s.press;
                s.press = {};
                if (PointerTarget* t = press.get()) t->onPointerUp(event);
            }
            if (PointerTarget* t = s.drag.get()) t->onBeginDrag(event);
        }
        if (s.dragging)
            if (PointerTarget* t = s.drag.get()) t->onDrag(event);
    }
    s.lastPosition = at;
    if (released && s.down) {
        release(s, at, !cancelled);
        if (finger) hover(s, {}, event);
    }
}

void UISystem::release(PointerState& s, Vector2 at, bool click) {
    const UIPointerEvent event{s.id, at, s.pressPosition, at - s.lastPosition, {}};
    const TargetRef press = s.press;
    const TargetRef drag = s.drag;
    const bool dragging = s.dragging;
    s.down = false;
    s.dragging = false;
    s.press = {};
    s.drag = {};
    if (dragging)
        if (PointerTarget* t = drag.get()) t->onEndDrag(event);
    PointerTarget* pressed = press.get();
    if (!pressed) return;
    pressed->onPointerUp(event);
    if (click && findTarget(raycast(at), PointerTarget::kPress) == press)
        if (PointerTarget* t = press.get()) t->onPointerClick(event);
}

}  // namespace platform
