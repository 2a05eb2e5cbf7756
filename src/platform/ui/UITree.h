// The interface as tools see it: every active element of every canvas with its path, kind, screen rect and
// what it shows or does. It walks the same laid-out tree the pointer dispatch hits, so what a script presses
// at a listed rect is what a finger there would hit. Engine layer: depends on the ui widgets.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Rect.h"

namespace platform {

class Engine;

struct UINode {
    std::string name;
    std::string path;  // object names from the canvas down, joined by "/"
    std::string kind;  // "canvas", "button", "slider", "scrollView", "text", "image" or "rect"
    Rect rect;         // screen pixels, origin bottom left; the part left visible by clipping ancestors
    std::optional<std::string> text;     // its text; for a button, its label's
    std::optional<std::string> picture;  // the file or resource its image's sprite came from
    bool interactable = false;           // a button or slider that takes presses now, or a scroll view
    std::optional<std::string> handler;  // a button's operation name (a slider's, when it has one)
};

// Canvases in draw order, each tree depth first in hierarchy order (the order things are drawn). Lays the
// tree out first.
std::vector<UINode> listUIElements(Engine& engine);

}  // namespace platform
