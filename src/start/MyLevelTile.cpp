/*
 * Fills a tile from the files and the best result stored under its level name, and answers its
 * three buttons. Playing reads and parses the level first, so the scene changes only for a file
 * that loads. The chosen name reaches the play scene through GameDataManager and the editor
 * through a request, each set before the scene is loaded.
 */
#include "start/MyLevelTile.h"

#include "editor/EditorRequest.h"
#include "gameplay/InkHelper.h"
#include "level/LevelFile.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/store/Files.h"
#include "platform/ui/Image.h"
#include "progress/GameDataManager.h"
#include "progress/Log.h"
#include "progress/PlayerLevelFiles.h"
#include "shared/SceneNames.h"
#include "start/LevelPicture.h"
#include "start/LevelSharing.h"
#include "start/UICanvasManager.h"
#include "ui/Toast.h"

namespace StartScene {

void MyLevelTile::show() {
    const platform::Application& app = engine().app();
    const float result = GameDataManager::instance().getPlayerLevelUsedInk(levelName);
    // A result of 0 or less means no stars. With 2 stars, the loop below switches the objects at
    // index 0 and 1 on and the one at index 2 off.
    const int starCount = result > 0.0f ? InkHelper::usedInkToStars(result) : 0;
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->setActive(static_cast<int>(i) < starCount);
    if (unprovenMark) unprovenMark->setActive(!PlayerLevelFiles::proof(app, levelName));
    if (!picture) return;
    const std::filesystem::path file = PlayerLevelFiles::picturePath(app, levelName);
    // Unreadable pictures are reported by the decoder, and the tile keeps its "no picture" look.
    LevelPicture shown{platform::files::exists(file) ? platform::Sprite::loadPng(file) : nullptr, file.string()};
    shown.showOn(*picture);
}

void MyLevelTile::Play() {
    playButtonSound();
    const auto text = platform::files::readText(PlayerLevelFiles::levelPath(engine().app(), levelName),
                                                PlayerLevelFiles::kMaxBytes);
    std::string problem;
    // The parsed level is dropped, as only the check matters here. `problem` comes from the
    // parser, so a file that could not be read needs its own text in the log.
    if (!text || !readLevelFile(*text, problem)) {
        Log::e("MYLEVELS", levelName + ": cannot be played: " + (text ? problem : "the file cannot be read"));
        Toast::showOnScreen(engine(), levelName + " could not be loaded");
        return;
    }
    GameDataManager::instance().setPlayerLevelForGameScene(levelName);
    engine().loadScene(SceneNames::kGame);
}

void MyLevelTile::Share() {
    playButtonSound();
    std::string problem;
    const auto file = shareLevel(engine().app(), levelName, problem);
    Toast::showOnScreen(engine(), file ? "Shared as " + file->string() : problem);
}

void MyLevelTile::Edit() {
    playButtonSound();
    requestEditor(engine(), {.from = EditorRequest::From::PlayerLevel, .name = levelName});
    engine().loadScene(SceneNames::kEditor);
}

}  // namespace StartScene
