// A level tile's picture and where it came from (for tools): the saved picture of the player's solution
// when the level is solved and one exists, else the packaged one, else none.
#pragma once

#include <memory>
#include <string>

namespace platform {
class Image;
class Sprite;
}  // namespace platform

namespace StartScene {

struct LevelPicture {
    std::shared_ptr<platform::Sprite> sprite;  // null: the tile shows its "no picture" look
    std::string source;                        // the file or resource it was read from

    // Puts the picture on `image`; without one the image turns clear, so what lies below it (the tile's
    // "no picture" look) shows.
    void showOn(platform::Image& image) const;
};

LevelPicture levelPicture(int levelIndex, int starCount);

}  // namespace StartScene
