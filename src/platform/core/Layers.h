// The 32 object layers and their names. The physics collision matrix over them lives in PhysicsWorld.
// Engine layer: knows nothing of the game.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

using LayerMask = std::uint32_t;

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kUI = 5;
    static constexpr LayerMask kAll = 0xffffffffu;
    // Every layer but "Ignore Raycast": what ray casts see unless told otherwise.
    static constexpr LayerMask kDefaultRaycast = kAll & ~(1u << kIgnoreRaycast);

    Layers();
    // Names a free layer; asserts on an index out of range.
    void define(int index, std::string name);
    // -1 when no layer has the name.
    int nameToLayer(std::string_view name) const;
    const std::string& layerToName(int index) const;
    static constexpr LayerMask maskOf(int layer) { return 1u << layer; }

private:
    std::array<std::string, kCount> names_;
};

}  // namespace platform
