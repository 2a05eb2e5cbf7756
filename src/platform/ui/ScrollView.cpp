/*
 * Scrolls by moving the content's `RectTransform` position, while limits are measured on rects
 * computed afresh from its definition, so several moves between two layouts still add up
 * correctly. Dragging places the content from where the press began, and `update` meanwhile
 * samples its speed. After release, `update` uses that speed for inertia or hands it to the spring
 * that brings an overshooting axis back. The wheel and `setNormalizedPosition` move the content at
 * once and stop inertia.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// Below this speed (canvas units per second) inertia stops.
constexpr float kRestSpeed = 1.0f;

// How far past an edge the content shows when dragged `over` beyond it: less and less as it goes.
float rubber(float over, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // The result approaches `viewSize` but never reaches it: in a view of 1000, an overshoot of
    // 100 shows about 52 and one of 1000 about 355.
    const float shown = (1.0f - 1.0f / (std::abs(over) * 0.55f / viewSize + 1.0f)) * viewSize;
    return over < 0.0f ? -shown : shown;
}

// A critically damped approach of `target` that takes about `smoothTime` seconds.
float smoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    const float omega = 2.0f / std::max(1e-4f, smoothTime);
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    return target + (change + temp) * decay;
}

}  // namespace

ScrollView::ScrollView(const ScrollViewDef& def) : def_(def) {
    assert(def.decelerationRate >= 0.0f && def.decelerationRate < 1.0f &&
           "deceleration rate must lie in 0..1");
    assert(def.elasticity > 0.0f && "elasticity must be positive");
    assert(def.wheelStep >= 0.0f && "wheel step must not be negative");
}

void ScrollView::setContent(RectTransform* content) {
    content_ = Handle<Component>(content);
    contentRect_ = content;
}

RectTransform* ScrollView::content() const {
    // The raw pointer is used only while the handle still holds; otherwise the first child with a
    // `RectTransform` is looked up and remembered.
    if (content_) return contentRect_;
    for (GameObject* child : gameObject().children()) {
        if (child->destroyed()) continue;
        if (RectTransform* rect = child->getComponent<RectTransform>()) {
            const_cast<ScrollView*>(this)->setContent(rect);
            return rect;
        }
    }
    return nullptr;
}

bool ScrollView::rects(Rect& view, Rect& content) const {
    const RectTransform* own = gameObject().getComponent<RectTransform>();
    const RectTransform* inner = this->content();
    // Before the viewport's first layout its local rect is still zero, so there are no limits to
    // measure against.
    if (!own || !inner || own->laidOutFrame() < 0) return false;
    view = own->localRect();
    // Placed from the definition rather than read from `localRect()`, which would miss moves made
    // since the last layout.
    content = placeInParent(inner->def(), view);
    return true;
}

Vector2 ScrollView::overshoot(Vector2 contentOffset) const {
    Rect view;
    Rect c;
    if (!rects(view, c)) return {};
    c.x += contentOffset.x;
    c.y += contentOffset.y;
    Vector2 need;
    if (def_.horizontal) {
        // Content that fits is held to the left edge, as is content that leaves a gap there; a gap
        // on the right is closed only when the content is wider than the view.
        if (c.width <= view.width || c.x > view.x)
            need.x = view.x - c.x;
        else if (c.right() < view.right())
            need.x = view.right() - c.right();
    }
    if (def_.vertical) {
        // The same rule with the top as the home edge, so a short list sits at the top instead of
        // the bottom.
        if (c.height <= view.height || c.top() < view.top())
            need.y = view.top() - c.top();
        else if (c.y > view.y)
            need.y = view.y - c.y;
    }
    return need;
}

void ScrollView::moveContent(Vector2 delta) {
    if (RectTransform* inner = content()) inner->setPosition(inner->position() + axes(delta));
}

Vector2 ScrollView::normalizedPosition() const {
    Rect view;
    Rect c;
    if (!rects(view, c)) return {0.0f, 1.0f};
    Vector2 at{0.0f, 1.0f};
    // Only an axis with room to scroll is divided, which also keeps the divisor above zero.
    if (c.width > view.width) at.x = std::clamp((view.x - c.x) / (c.width - view.width), 0.0f, 1.0f);
    if (c.height > view.height)
        at.y = std::clamp(1.0f - (c.top() - view.top()) / (c.height - view.height), 0.0f, 1.0f);
    return at;
}

void ScrollView::setNormalizedPosition(Vector2 position) {
    Rect view;
    Rect c;
    if (!rects(view, c)) return;
    const Vector2 p{std::clamp(position.x, 0.0f, 1.0f), std::clamp(position.y, 0.0f, 1.0f)};
    Vector2 delta;
    if (c.width > view.width) delta.x = (view.x - p.x * (c.width - view.width)) - c.x;
    // With content 3000 high in a view of 1000, y = 0.25 puts the content's top 0.75 * 2000 = 1500
    // above the view's top.
    if (c.height > view.height) delta.y = (view.top() + (1.0f - p.y) * (c.height - view.height)) - c.top();
    // Left over speed would carry the content away from the requested place in the next `update`.
    velocity_ = {};
    moveContent(delta);
}

void ScrollView::onBeginDrag(const UIPointerEvent& event) {
    const RectTransform* inner = content();
    if (!inner) return;
    dragging_ = true;
    velocity_ = {};
    springSpeed_ = {};
    dragStartPointer_ = event.position;
    dragStartContent_ = inner->position();
    lastDragPosition_ = inner->position();
}

void ScrollView::onDrag(const UIPointerEvent& event) {
    RectTransform* inner = content();
    const RectTransform* own = gameObject().getComponent<RectTransform>();
    if (!dragging_ || !inner || !own) return;
    // Pointer positions are in screen pixels and content positions in canvas units; a scale of
    // zero has no inverse, so such a drag is ignored.
    const Vector2 scale = own->map().scale;
    if (scale.x <= 0.0f || scale.y <= 0.0f) return;
    const Vector2 moved{(event.position.x - dragStartPointer_.x) / scale.x,
                        (event.position.y - dragStartPointer_.y) / scale.y};
    // Measured from the start of the drag, not from the previous event, so the damping below never
    // accumulates.
    Vector2 target = dragStartContent_ + axes(moved);
    // Past an end the content follows the finger less and less.
    const Vector2 over = overshoot(target - inner->position());
    const Rect view = own->localRect();
    // Adding `over` alone would stop exactly at the edge; taking the damped amount off again
    // leaves that much showing past it.
    if (over.x != 0.0f) target.x += over.x - rubber(over.x, view.width);
    if (over.y != 0.0f) target.y += over.y - rubber(over.y, view.height);
    inner->setPosition(target);
}

void ScrollView::onEndDrag(const UIPointerEvent&) { dragging_ = false; }

void ScrollView::onScroll(const UIPointerEvent& event) {
    const float step = def_.wheelStep;
    // The wheel turned away from the user shows what is above (or, sideways, what is to the left).
    Vector2 delta{def_.vertical ? -event.scroll.x * step : event.scroll.y * step, -event.scroll.y * step};
    delta = axes(delta);
    // Cuts the step short at the end, with no elastic overshoot: a step of 120 with only 50 left
    // to scroll moves 50.
    delta += overshoot(delta);
    velocity_ = {};
    moveContent(delta);
}

void ScrollView::update() {
    const float dt = engine().time().deltaTime;
    RectTransform* inner = content();
    if (dt <= 0.0f || !inner) return;
    if (dragging_) {
        const Vector2 now = inner->position();
        const Vector2 speed = (now - lastDragPosition_) / dt;
        // Smooths the speed over several frames so one uneven frame doesn't decide the throw; from
        // 0.1 seconds per frame upwards the newest sample replaces the old speed entirely.
        const float blend = std::min(1.0f, dt * 10.0f);
        velocity_ = {lerp(velocity_.x, speed.x, blend), lerp(velocity_.y, speed.y, blend)};
        lastDragPosition_ = now;
        return;
    }
    const Vector2 over = overshoot();
    Vector2 position = inner->position();
    const float* overs[2] = {&over.x, &over.y};
    float* positions[2] = {&position.x, &position.y};
    float* speeds[2] = {&velocity_.x, &velocity_.y};
    float* springs[2] = {&springSpeed_.x, &springSpeed_.y};
    const bool enabled[2] = {def_.horizontal, def_.vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) continue;
        float& p = *positions[axis];
        float& v = *speeds[axis];
        if (std::abs(*overs[axis]) > 0.01f) {
            // Spring back to the edge, carrying the speed it flew out with.
            if (v != 0.0f) *springs[axis] = v;
            // The speed now belongs to the spring; left here, it would restart the spring with the
            // same value on every frame.
            v = 0.0f;
            p = smoothDamp(p, p + *overs[axis], *springs[axis], def_.elasticity, dt);
            continue;
        }
        // Closes the last 0.01 units or less exactly, so the content rests on the edge.
        p += *overs[axis];
        *springs[axis] = 0.0f;
        if (!def_.inertia || std::abs(v) < kRestSpeed) {
            v = 0.0f;
            continue;
        }
        // Raising the rate to `dt` makes the slowing independent of frame rate: at 0.135, half a
        // second keeps about 37 percent of the speed and a full second 13.5 percent.
        v *= std::pow(def_.decelerationRate, dt);
        p += v * dt;
    }
    // The position is written only when it changed, so a resting view leaves its content's
    // definition untouched.
    if (!(position == inner->position())) inner->setPosition(position);
}

}  // namespace platform
