// Pictures and colours of the play screen's interface: button icons, stars, level markers, panels. Drawn in
// code once per run from small distance functions, so they stay sharp at any size they are made for.
#pragma once

#include <memory>

#include "platform/core/Math.h"

namespace platform {
class Sprite;
}

namespace PlayScreenArt {

// The top bar's buttons, in canvas units; the hint icons are drawn at this size, which they are shown at.
inline constexpr int kHudIconSize = 116;

inline constexpr platform::Color kButton{0.22f, 0.52f, 0.60f, 1.0f};
inline constexpr platform::Color kPrimary{0.20f, 0.62f, 0.38f, 1.0f};
inline constexpr platform::Color kPanel{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr platform::Color kInkText{0.20f, 0.24f, 0.32f, 1.0f};
inline constexpr platform::Color kSoftText{0.45f, 0.48f, 0.55f, 1.0f};
inline constexpr platform::Color kStar{0.99f, 0.76f, 0.16f, 1.0f};
inline constexpr platform::Color kStarSlot{0.86f, 0.87f, 0.89f, 1.0f};
inline constexpr platform::Color kBarBack{0.86f, 0.87f, 0.89f, 1.0f};
inline constexpr platform::Color kInkFill{0.22f, 0.52f, 0.60f, 1.0f};
inline constexpr platform::Color kShade{0.08f, 0.10f, 0.16f, 0.55f};
inline constexpr platform::Color kToast{0.20f, 0.23f, 0.30f, 1.0f};
inline constexpr platform::Color kHighlight{0.99f, 0.76f, 0.16f, 1.0f};

// Round buttons: a disc in `kButton` with a white glyph, in their own colours.
std::shared_ptr<platform::Sprite> homeIcon();
std::shared_ptr<platform::Sprite> restartIcon();
std::shared_ptr<platform::Sprite> settingsIcon();
std::shared_ptr<platform::Sprite> nextIcon();
std::shared_ptr<platform::Sprite> closeIcon();
// The hint button: a light bulb; the video look adds a play badge.
std::shared_ptr<platform::Sprite> hintIcon();
std::shared_ptr<platform::Sprite> hintVideoIcon();
// A glowing ring drawn around the hint button to draw the eye to it.
std::shared_ptr<platform::Sprite> highlightRing();
// A white five-pointed star, tinted by the image; a soft burst behind a star as it lands.
std::shared_ptr<platform::Sprite> star();
std::shared_ptr<platform::Sprite> starBurst();
// A small white disc (level markers, their light), and a drop of ink for the ink display.
std::shared_ptr<platform::Sprite> dot();
std::shared_ptr<platform::Sprite> inkDrop();
// White rounded rectangles that stretch: a panel and a pill.
std::shared_ptr<platform::Sprite> panel();
std::shared_ptr<platform::Sprite> pill();

}  // namespace PlayScreenArt
