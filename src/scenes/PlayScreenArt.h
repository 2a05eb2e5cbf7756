// Pictures and colours of the play screen's interface: button icons, stars, level markers, panels. Drawn in
// code once per run from small distance functions, so they stay sharp at any size they are made for.
#pragma once

#include <memory>

#include "platform/core/Math.h"

namespace platform {
class Sprite;
}

namespace PlayScreenArt {

// The top bar's buttons, in canvas units; the hint icon is shown at its picture's own size.
inline constexpr int kHudIconSize = 130;  // 49 dp on a 411 dp phone: a finger's least target is 48

inline constexpr platform::Color kButton{0.22f, 0.52f, 0.60f, 1.0f};
inline constexpr platform::Color kPrimary{0.20f, 0.62f, 0.38f, 1.0f};
inline constexpr platform::Color kPanel{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr platform::Color kInkText{0.20f, 0.24f, 0.32f, 1.0f};
inline constexpr platform::Color kSoftText{0.45f, 0.48f, 0.55f, 1.0f};
inline constexpr platform::Color kStar{0.99f, 0.76f, 0.16f, 1.0f};
inline constexpr platform::Color kStarSlot{0.86f, 0.87f, 0.89f, 1.0f};
inline constexpr platform::Color kBarBack{0.86f, 0.87f, 0.89f, 1.0f};
inline constexpr platform::Color kInkFill{0.22f, 0.52f, 0.60f, 1.0f};
// Behind the prompts that open over a screen (rating, consent).
inline constexpr platform::Color kShade{0.08f, 0.10f, 0.16f, 0.55f};
inline constexpr platform::Color kToast{0.20f, 0.23f, 0.30f, 1.0f};
inline constexpr platform::Color kHighlight{0.99f, 0.76f, 0.16f, 1.0f};

// Every picture is drawn at the size it is shown at on the reference screen (`size` pixels across) and in
// its own colours, so software rendering copies it without scaling or tinting (several times faster).

// Round buttons: a disc in `kButton` with a white glyph.
std::shared_ptr<platform::Sprite> homeIcon(int size);
std::shared_ptr<platform::Sprite> restartIcon(int size);
std::shared_ptr<platform::Sprite> settingsIcon(int size);
// The hint button: a light bulb; the video look adds a play badge.
std::shared_ptr<platform::Sprite> hintIcon(int size);
std::shared_ptr<platform::Sprite> hintVideoIcon(int size);
// A glowing ring drawn around the hint button to draw the eye to it.
std::shared_ptr<platform::Sprite> highlightRing(int size);
// A five-pointed star, and the soft burst behind a star as it lands.
std::shared_ptr<platform::Sprite> star(int size, platform::Color color);
std::shared_ptr<platform::Sprite> starBurst(int size);
// A disc (level markers and their light), and a drop of ink for the ink display.
std::shared_ptr<platform::Sprite> dot(int size, platform::Color color);
std::shared_ptr<platform::Sprite> inkDrop(int size);

}  // namespace PlayScreenArt
