// Places the active children of its element in a row, a column or a grid, with padding, spacing and an
// alignment of the whole block, and can grow its element to fit them (the content of a scrolling list).
// Engine layer: depends on platform/core and ui/RectTransform.
//
// The layout pass calls arrange() on the group's element before it places the children, every pass: the
// group owns its children's anchors, position and (when it fills or in a grid) size; an animator should move
// a child's own children, not the child.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace platform {

class RectTransform;

enum class LayoutKind { Horizontal, Vertical, Grid };

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    static constexpr Padding all(float p) { return {p, p, p, p}; }
};

struct LayoutGroupDef {
    LayoutKind kind = LayoutKind::Vertical;
    Vector2 spacing{0.0f, 0.0f};  // between neighbours: x in rows, y in columns, both in grids
    Padding padding = {};
    Vector2 childAlignment{0.5f, 1.0f};  // where the block sits in the free space: {0, 1} top left
    bool fillAcross = false;             // rows and columns: each child takes the group's inner breadth
    Vector2 cellSize{100.0f, 100.0f};    // grids: every child's size
    int columns = 0;                     // grids: 0 as many as fit the width
    bool fitContent = false;  // the group's width (rows) or height (columns, grids) follows its children
};

class LayoutGroup : public Component {
public:
    // Asserts on negative spacing, padding or cell sizes.
    explicit LayoutGroup(const LayoutGroupDef& def = {});

    const LayoutGroupDef& def() const { return def_; }

    // `self` is the group's element, `local` its rect as last placed in its parent's units.
    void arrange(RectTransform& self, const Rect& local);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    LayoutGroupDef def_;
    std::vector<RectTransform*> children_;  // this pass's, reused
};

}  // namespace platform
