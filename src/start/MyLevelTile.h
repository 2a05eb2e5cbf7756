// One tile of "My levels": a player's level by its name, with its picture (the tile's "no picture" look
// when there is none), its best result's stars and a mark while it is unproven, fixed when the tile is first
// shown. Plays the level in the play scene, opens it in the editor and writes its share file. Depends on the
// UI toolkit, level/, editor/ and progress/.
#pragma once

#include <array>
#include <string>

#include "platform/core/Component.h"

namespace platform {
class GameObject;
class Image;
}  // namespace platform

namespace StartScene {

class MyLevelTile : public platform::Component {
public:
    std::string levelName;
    platform::Image* picture = nullptr;
    platform::GameObject* unprovenMark = nullptr;
    std::array<platform::GameObject*, 3> stars{};

    void show();
    // Plays it in the play scene; a file the loader refuses stays here with a toast.
    void Play();
    // Writes its share file; the toast shows where, or what stands in the way.
    void Share();
    // Opens it in the editor.
    void Edit();

protected:
    void start() override { show(); }
};

}  // namespace StartScene
