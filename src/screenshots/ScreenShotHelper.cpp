/*
 * Works as a loop driven by its own scene loads: start() calls go(), which on the first pass loads
 * the first level and on later passes schedules capture(). capture() asks for the picture, raises
 * the static level and loads the next scene, where a new helper carries on. Each scene of the run
 * therefore has to hold this component, or the run stops there.
 */
#include "screenshots/ScreenShotHelper.h"

#include "gameplay/GameController.h"
#include "gameplay/RoutineHelper.h"
#include "level/Level.h"
#include "level/TutorialSetting.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/Files.h"
#include "progress/GameDataManager.h"
#include "progress/Log.h"
#include "screenshots/FrameCapture.h"
#include "shared/SceneNames.h"

namespace {

void loadLevel(platform::Engine& engine, int level) {
    GameDataManager::instance().setLevelForGameScene(level);
    engine.loadScene(SceneNames::kGame);
}

}  // namespace

// Clearing isBegin makes the next go() load `first` afresh instead of photographing whatever level
// is on screen.
void ScreenShotHelper::setRange(int first, int last) {
    level = first;
    lastLevel = last;
    isBegin = false;
}

void ScreenShotHelper::start() { go(); }

void ScreenShotHelper::go() {
    if (!isBegin) {
        loadLevel(engine(), level);
        isBegin = true;
        return;
    }
    // With the default range, capturing level 20 raises level to 21; a scene loaded after that
    // stops here and schedules nothing.
    if (level > lastLevel) return;
    startRoutine(
        RoutineHelper::StartRoutineDelay(kCaptureDelay, Delegates::CommonCallBack([this] { capture(); })));
}

std::string ScreenShotHelper::getPath() const {
    return (engine().app().dataPath() / "LevelScreenShots").string();
}

void ScreenShotHelper::hideUIs() {
    for (const auto& ui : UIs)
        if (ui) ui->setActive(false);
}

int ScreenShotHelper::shrinkFactor() const {
    const int width = engine().screenWidth();
    const int height = engine().screenHeight();
    const int factor = width / kPictureWidth;
    // On 1080 x 1920, 1080 / 270 gives 4 and 4 * 480 is 1920, so the factor is 4; on 1080 x 2160
    // the height does not match and the result is 0. The width test catches the remainder that
    // integer division drops.
    return factor >= 1 && width == factor * kPictureWidth && height == factor * kPictureHeight ? factor : 0;
}

// A hint that shows by itself would give the solution away on the level's tile; a hint shown only once
// unlocked stays as it is. The pen that traces a tutorial's hint goes with its dashes.
void ScreenShotHelper::hideAutoHint() {
    const GameController* controller = GameController::instance;
    const Level* shown = controller ? controller->currentLevel : nullptr;
    const TutorialSetting* hint = shown ? shown->tutorialSetting : nullptr;
    if (!hint || hint->tutorialType != TutorialType::Auto) return;
    for (platform::SpriteRenderer* dashed : hint->allDashed) dashed->gameObject().setActive(false);
    if (hint->penPicture) hint->penPicture->setActive(false);
}

void ScreenShotHelper::capture() {
    hideAutoHint();
    const std::string file = getPath() + "/" + std::to_string(level) + ".png";
    if (const int factor = shrinkFactor(); factor == 0)
        Log::e("SCREENSHOT", "a level picture needs a screen of 270 x 480 times a whole number, not " +
                                 std::to_string(engine().screenWidth()) + " x " +
                                 std::to_string(engine().screenHeight()) + "; no " + file);
    else if (!platform::files::isDirectory(getPath()) && !platform::files::createDirectories(getPath()))
        Log::e("SCREENSHOT", getPath() + ": cannot make the folder; no " + file);
    else
        FrameCapture::request(*this, file, factor);
    hideUIs();
    // Raised even when no picture could be requested, so an error skips one level instead of
    // halting the run. The file name is built before this step and keeps the old number.
    level += 1;
    // The game ends at its last level: with nothing after the range, the last one stays on screen.
    if (level <= GameDataManager::instance().getLevelCount()) loadLevel(engine(), level);
}
