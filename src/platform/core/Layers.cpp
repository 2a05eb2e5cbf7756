/*
 * Keeps a fixed table of names indexed by layer number and looks it up in both directions; an
 * empty entry is an unnamed layer.
 */
#include "platform/core/Layers.h"

#include <cassert>
#include <utility>

namespace platform {

Layers::Layers() {
    names_[kDefault] = "Default";
    names_[1] = "TransparentFX";
    names_[kIgnoreRaycast] = "Ignore Raycast";
    names_[4] = "Water";
    names_[kUI] = "UI";
}

void Layers::define(int index, std::string name) {
    assert(index >= 0 && index < kCount && "layer index out of range");
    names_[index] = std::move(name);
}

int Layers::nameToLayer(std::string_view name) const {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them,
    // index 3 in a fresh table.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names_[i] == name) return i;
    return -1;
}

const std::string& Layers::layerToName(int index) const {
    static const std::string none;
    if (index < 0 || index >= kCount) return none;
    return names_[index];
}

}  // namespace platform
