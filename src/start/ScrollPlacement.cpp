/*
 * Turns an item's laid-out place into a position for the list's content. Callers take the item
 * from itemAt, get its offset from centredOn and hand that to moveTo, which clamps it. Nothing is
 * remembered between calls.
 */
#include "start/ScrollPlacement.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UISystem.h"

namespace StartScene {
namespace {

// The pivot is a fraction of the rect, so it is scaled by the rect's size before the corner is
// added.
platform::Vector2 pivotOnScreen(const platform::RectTransform& r) {
    const platform::Rect& s = r.screenRect();
    return {s.x + r.def().pivot.x * s.width, s.y + r.def().pivot.y * s.height};
}

}  // namespace

platform::Vector2 ScrollPlacement::centredOn(platform::Engine& engine, const platform::RectTransform& target,
                                             float share) const {
    if (platform::UISystem* ui = platform::UISystem::of(engine)) ui->layout();
    const platform::RectTransform* content = scrollView ? scrollView->content() : nullptr;
    if (!content) return {};
    // Screen distances are divided by the canvas scale to become content units; the floor keeps a
    // zero scale from dividing by zero.
    const float perUnit = std::max(content->canvasScale(), 1e-6f);
    const platform::Vector2 a = pivotOnScreen(*content);
    const platform::Vector2 b = pivotOnScreen(target);
    const platform::Vector2 offset{(a.x - b.x) / perUnit, (a.y - b.y) / perUnit};
    // An offset of 700 with an item 100 high and a share of 0.95 gives 700 - 95 = 605.
    return {offset.x, offset.y - target.def().size.y * share};
}

// The content hangs from the viewport's top: 0 shows its top, its height less the viewport's its bottom.
void ScrollPlacement::moveTo(platform::Vector2 position, bool keepX) const {
    platform::RectTransform* content = scrollView ? scrollView->content() : nullptr;
    const auto* viewport =
        scrollView ? scrollView->gameObject().getComponent<platform::RectTransform>() : nullptr;
    if (!content || !viewport) return;
    // Content shorter than its viewport gets a range of 0 and stays at the top. Content 2000 high
    // in a viewport of 800 has a range of 1200, so a position of 1500 becomes 1200.
    const float range = std::max(0.0f, content->def().size.y - viewport->localRect().height);
    const float x = keepX ? content->position().x : position.x;
    content->setPosition({x, std::clamp(position.y, 0.0f, range)});
}

void ScrollPlacement::toTop() const {
    if (scrollView) scrollView->setNormalizedPosition({1.0f, 1.0f});
}

platform::RectTransform* ScrollPlacement::itemAt(const std::vector<platform::RectTransform*>& items,
                                                 int index) {
    return index >= 0 && static_cast<std::size_t>(index) < items.size()
               ? items[static_cast<std::size_t>(index)]
               : nullptr;
}

}  // namespace StartScene
