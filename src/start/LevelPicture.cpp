/*
 * Pairs a level's sprite with a text naming its origin, and puts the sprite on an image.
 */
#include "start/LevelPicture.h"

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/store/Files.h"
#include "platform/ui/Image.h"
#include "progress/GameDataManager.h"
#include "progress/UIConst.h"

namespace StartScene {

LevelPicture levelPicture(int levelIndex, int starCount) {
    GameDataManager& data = GameDataManager::instance();
    LevelPicture picture{data.getLevelSprite(levelIndex, starCount), ""};
    // Without a sprite the source stays empty.
    if (!picture.sprite) return picture;
    const std::string saved = data.engine().app().persistentDataPath() + UIConst::SCREENSHOTFOLDER +
                              "Level_" + std::to_string(levelIndex) + ".png";
    // Level 12 with 2 stars names Level_12.png in the screenshot folder if that file exists,
    // otherwise "LevelScreenShots/12". Counts of 0 and -1 both give the packaged name.
    picture.source = starCount >= 1 && platform::files::exists(saved)
                         ? saved
                         : "LevelScreenShots/" + std::to_string(levelIndex);
    return picture;
}

void LevelPicture::showOn(platform::Image& image) const {
    image.setSprite(sprite, source);
    platform::Color c = image.color();
    // Only alpha changes, so the image keeps its tint. It is set both ways because an image
    // cleared earlier must become visible again when it gets a picture.
    c.a = sprite ? 1.0f : 0.0f;
    image.setColor(c);
}

}  // namespace StartScene
