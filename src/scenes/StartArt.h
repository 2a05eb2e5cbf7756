// Pictures and colours of the start scene's menus: stars, the lock, the solved tick, the settings and back
// glyphs. White shapes on clear ground, drawn once per run from small distance functions; images tint them.
#pragma once

#include <memory>

#include "platform/core/Math.h"

namespace platform {
class Sprite;
}

namespace StartArt {

inline constexpr platform::Color kInkText{0.20f, 0.24f, 0.32f, 1.0f};
inline constexpr platform::Color kSoftText{0.45f, 0.48f, 0.55f, 1.0f};
inline constexpr platform::Color kCard{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr platform::Color kButton{0.22f, 0.52f, 0.60f, 1.0f};
inline constexpr platform::Color kPrimary{0.20f, 0.62f, 0.38f, 1.0f};
inline constexpr platform::Color kStar{0.99f, 0.76f, 0.16f, 1.0f};
inline constexpr platform::Color kSlot{0.86f, 0.87f, 0.89f, 1.0f};
inline constexpr platform::Color kShade{0.10f, 0.12f, 0.18f, 0.62f};
inline constexpr platform::Color kNoPicture{0.88f, 0.88f, 0.86f, 1.0f};
inline constexpr platform::Color kBar{0.93f, 0.92f, 0.87f, 1.0f};

std::shared_ptr<platform::Sprite> star();
std::shared_ptr<platform::Sprite> lock();
std::shared_ptr<platform::Sprite> tick();
// Three stacked bars (the settings fold) and a left chevron (back).
std::shared_ptr<platform::Sprite> menu();
std::shared_ptr<platform::Sprite> back();

}  // namespace StartArt
