#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIElement.h"

namespace platform {

UISystem::UISystem(Engine& engine) : engine_(engine) {}

UISystem* UISystem::of(Engine& engine) { return engine.findSubsystem<UISystem>(); }

void UISystem::onInstalled(Engine& engine) {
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
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
    sortCanvases();
}

void UISystem::removeCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

void UISystem::sortCanvases() {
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
    for (Animator* animator : animating_)
        if (!animator->destroyed()) animator->deliverEnd();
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
    Rect local = root ? parentLocal : placeInParent(def, parentLocal);
    if (LayoutGroup* group = rect.group_) {
        group->arrange(rect, local);
        if (!root) local = placeInParent(def, parentLocal);
    }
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
    for (const RectTransform::Attached& attached : rect.elements_) {
        attached.element->setScreenRect(hitRect);
        canvas.hitList_.push_back(attached.element);
        if (Graphic* graphic = attached.graphic) {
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
    if (!renderer.valid() || canvases_.empty()) return;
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

// --- Hit tests -------------------------------------------------------------------------------------

GameObject* UISystem::raycast(Vector2 screen) const {
    for (auto canvas = canvases_.rbegin(); canvas != canvases_.rend(); ++canvas) {
        const std::vector<UIElement*>& hits = (*canvas)->hitList_;
        for (auto element = hits.rbegin(); element != hits.rend(); ++element)
            if (!(*element)->destroyed() && (*element)->catches(screen)) return &(*element)->gameObject();
    }
    return nullptr;
}

}  // namespace platform
