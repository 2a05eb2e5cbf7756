// The shapes and labels the interface builders share, so a card looks the same on every screen.
#pragma once

#include <string>
#include <utility>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Scenes::looks {

inline constexpr platform::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// A plain rounded card; `catches` keeps the pointer from reaching what lies below.
inline platform::ImageDef rounded(platform::Color color, float radius, bool catches = true) {
    return {.color = color, .shape = platform::ImageShape::RoundedRect, .cornerRadius = radius,
            .raycastTarget = catches};
}

inline platform::TextDef label(std::string text, float size, platform::Color color, bool bold = false) {
    return {.text = std::move(text), .fontSize = size, .color = color, .bold = bold};
}

}  // namespace Scenes::looks
