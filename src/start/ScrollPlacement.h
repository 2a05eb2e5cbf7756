// How the chapter and level lists bring an item into view: the content is moved by the offset between its
// pivot and the item's pivot, less a share of the item's height, and kept within its scroll range (where an
// elastic list settles). Depends on the UI toolkit.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace platform {
class Engine;
class RectTransform;
class ScrollView;
}  // namespace platform

namespace StartScene {

struct ScrollPlacement {
    platform::ScrollView* scrollView = nullptr;  // the list's viewport; its content hangs from its top

    // (a - b) - (0, h * share): a and b the pivots of the content and of `target` in the viewport's units,
    // h the target's height. Lays the interface out first, as the lists must see this frame's rects.
    platform::Vector2 centredOn(platform::Engine& engine, const platform::RectTransform& target,
                                float share) const;
    // Moves the content there (only vertically when `keepX`), within the scroll range.
    void moveTo(platform::Vector2 position, bool keepX) const;
    // The top of the list (normalized position (1, 1)).
    void toTop() const;

    // The list item at `index`, or null past either end.
    static platform::RectTransform* itemAt(const std::vector<platform::RectTransform*>& items, int index);
};

}  // namespace StartScene
