// The music and sound switch buttons as scene data: their pictures, one pair per switch (on, off).
#pragma once

#include <array>
#include <memory>

namespace platform {
class Sprite;
}

namespace Scenes {

std::array<std::shared_ptr<platform::Sprite>, 2> musicIcons();
std::array<std::shared_ptr<platform::Sprite>, 2> soundIcons();

}  // namespace Scenes
