/*
 * Lines up a group's active children by rewriting their RectDefs. Enabling links the group to the
 * RectTransform on its own object through group_, and disabling unlinks it. arrange() collects the
 * children, measures the block they form, resizes the group's element along one axis if asked,
 * then shares out the free space by the alignment and hands each child to place(). Offsets inside
 * a pass run right and down from the top-left corner, and place() turns them into positions with y
 * up.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// Puts `child` with its top-left corner `left`, `down` units from the group's top-left corner.
void place(RectTransform& child, float left, float down, Vector2 size) {
    RectDef d = child.def();
    d.anchorMin = d.anchorMax = {0.0f, 1.0f};
    d.size = size;
    // With a centred pivot, size 100 x 40, left 10 and down 20, the position is {60, -40}: the
    // child's middle, measured from the parent's top-left anchor.
    d.position = {left + d.pivot.x * size.x, -down - size.y + d.pivot.y * size.y};
    child.setDef(d);
}

}  // namespace

LayoutGroup::LayoutGroup(const LayoutGroupDef& def) : def_(def) {
    assert(def.spacing.x >= 0.0f && def.spacing.y >= 0.0f && "layout spacing must not be negative");
    assert(def.padding.left >= 0.0f && def.padding.right >= 0.0f && def.padding.top >= 0.0f &&
           def.padding.bottom >= 0.0f && "layout padding must not be negative");
    // A positive cell plus a gap of at least zero also keeps the column count below from dividing
    // by zero.
    assert(def.cellSize.x > 0.0f && def.cellSize.y > 0.0f && "grid cells need a positive size");
    assert(def.columns >= 0 && "grid columns must not be negative");
}

void LayoutGroup::onEnable() {
    if (RectTransform* rect = gameObject().getComponent<RectTransform>(); rect && rect->isActiveAndEnabled())
        rect->group_ = this;
}

void LayoutGroup::onDisable() {
    // Clears the link only if it is still this group's, so another group's link survives.
    if (RectTransform* rect = gameObject().getComponent<RectTransform>(); rect && rect->group_ == this)
        rect->group_ = nullptr;
}

void LayoutGroup::arrange(RectTransform& self, const Rect& local) {
    std::vector<RectTransform*>& children = children_;
    children.clear();
    for (GameObject* child : gameObject().children())
        if (!child->destroyed() && child->activeSelf())
            if (RectTransform* rect = child->getComponent<RectTransform>()) children.push_back(rect);
    const Padding& pad = def_.padding;
    const Vector2 align = def_.childAlignment;
    float width = local.width;
    float height = local.height;
    // Grows the group along one axis: its size is what the anchors span plus the size delta.
    auto fit = [&](float& extent, float wanted, bool horizontal) {
        // The size is a delta on top of the anchors' span, so it gets the difference: an extent of
        // 300 that should be 420 adds 120. `extent` is updated too, as the rest of this pass
        // computes with it.
        Vector2 size = self.size();
        (horizontal ? size.x : size.y) += wanted - extent;
        self.setSize(size);
        extent = wanted;
    };
    const float n = static_cast<float>(children.size());

    if (def_.kind == LayoutKind::Grid) {
        const Vector2 cell = def_.cellSize;
        const Vector2 gap = def_.spacing;
        const float innerW = width - pad.left - pad.right;
        // Every cell but the last has a gap after it, so one gap is added to the width first: 320
        // wide with cells of 100 and gaps of 10 gives 330 / 110 = 3 columns.
        int columns = def_.columns > 0
                          ? def_.columns
                          : std::max(1, static_cast<int>(std::floor((innerW + gap.x) / (cell.x + gap.x))));
        // Capped at the child count so that a single short row is aligned by its real width, and
        // kept at 1 or more because an empty group would otherwise divide by zero below.
        columns = std::max(1, std::min(columns, static_cast<int>(children.size())));
        const int rows = (static_cast<int>(children.size()) + columns - 1) / columns;
        const float blockW = columns * cell.x + (columns - 1) * gap.x;
        const float blockH = rows > 0 ? rows * cell.y + (rows - 1) * gap.y : 0.0f;
        if (def_.fitContent) fit(height, blockH + pad.top + pad.bottom, false);
        const float innerH = height - pad.top - pad.bottom;
        const float startX = pad.left + (innerW - blockW) * align.x;
        // An alignment of 1 means top, but startY counts downwards, hence 1 - align.y.
        const float startY = pad.top + (innerH - blockH) * (1.0f - align.y);
        for (std::size_t i = 0; i < children.size(); ++i) {
            const int col = static_cast<int>(i) % columns;
            const int row = static_cast<int>(i) / columns;
            place(*children[i], startX + col * (cell.x + gap.x), startY + row * (cell.y + gap.y), cell);
        }
        return;
    }

    const bool row = def_.kind == LayoutKind::Horizontal;
    const float gap = row ? def_.spacing.x : def_.spacing.y;
    // Without children there are no gaps, and n - 1 would make the total negative.
    float total = n > 0 ? gap * (n - 1.0f) : 0.0f;
    for (const RectTransform* c : children) total += row ? c->size().x : c->size().y;
    if (def_.fitContent) {
        if (row)
            fit(width, total + pad.left + pad.right, true);
        else
            fit(height, total + pad.top + pad.bottom, false);
    }
    const float innerW = width - pad.left - pad.right;
    const float innerH = height - pad.top - pad.bottom;
    float cursor =
        row ? pad.left + (innerW - total) * align.x : pad.top + (innerH - total) * (1.0f - align.y);
    for (RectTransform* c : children) {
        Vector2 size = c->size();
        // Changes only the breadth across the row or column, so `total`, measured along it, still
        // holds.
        if (def_.fillAcross) (row ? size.y : size.x) = row ? innerH : innerW;
        if (row) {
            place(*c, cursor, pad.top + (innerH - size.y) * (1.0f - align.y), size);
            cursor += size.x + gap;
        } else {
            place(*c, pad.left + (innerW - size.x) * align.x, cursor, size);
            cursor += size.y + gap;
        }
    }
}

}  // namespace platform
