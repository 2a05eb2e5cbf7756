/*
 * Switches the start scene's pages by turning their objects on and off, and leaves for the play
 * scene or the editor. On start the pages are found by child position and set from a stored mode;
 * after that the buttons and the back step change them. Which page is on show is read from the
 * objects themselves, so there is no separate page variable to keep in step.
 */
#include "start/UICanvasManager.h"

#include "shared/SceneNames.h"
#include "ui/LinkOpener.h"

#include "audio/AudioManager.h"
#include "editor/EditorRequest.h"
#include "gameplay/GameController.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "progress/CustomPrefs.h"
#include "progress/GameConfig.h"
#include "progress/GameDataManager.h"
#include "progress/Log.h"
#include "progress/UIConst.h"
#include "start/SelectedPageController.h"
#include "ui/RatingPlugins.h"

namespace StartScene {
namespace {

// An empty `visible` leaves the page as it is, which is how an unknown mode keeps the panels'
// state from the scene.
void show(platform::GameObject* page, std::optional<bool> visible) {
    if (page && visible) page->setActive(*visible);
}

// Asks for the state in the hierarchy: a panel that is switched on inside a hidden selection page
// does not count as shown.
bool shows(const platform::GameObject* page) { return page && page->activeInHierarchy(); }

}  // namespace

void playButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudioEffect("button", 1.0f);
}

// The values stand for the start page, the selection page, then its chapter, level and "My levels"
// panels. Mode 2, for example, hides the start page and shows the selection page with only the
// level panel on.
PageVisibility UICanvasManager::pagesForMode(int mode) {
    switch (mode) {
        case 0:
            return {true, false, true, false, false};
        case 1:
            return {false, true, true, false, false};
        case 2:
            return {false, true, false, true, false};
        case UIConst::MY_LEVELS_MODE:
            return {false, true, false, false, true};
        default:
            return {true, false, std::nullopt, std::nullopt, std::nullopt};
    }
}

void UICanvasManager::start() {
    startPageGO = gameObject().child(1);
    selectedPageGO = gameObject().child(2);
    chapterPageGO = selectedPageGO ? selectedPageGO->child(1) : nullptr;
    levelPageGO = selectedPageGO ? selectedPageGO->child(2) : nullptr;
    myLevelsPageGO = selectedPageGO ? selectedPageGO->child(3) : nullptr;
    // Modes 1 and 2 stay stored after this read and apply again at the next start of the scene,
    // until another value is written or the app quits.
    const int mode = CustomPrefs::GetInt(UIConst::LOAD_STARTSCENE_MODE, 0);
    const PageVisibility pages = pagesForMode(mode);
    // Once: a later entry from elsewhere opens where that place asks.
    if (mode == UIConst::MY_LEVELS_MODE) CustomPrefs::SetInt(UIConst::LOAD_STARTSCENE_MODE, 0);
    // Panels first: the selection page then opens on the right one.
    show(chapterPageGO, pages.chapterPanel);
    show(levelPageGO, pages.levelPanel);
    show(myLevelsPageGO, pages.myLevelsPanel);
    show(startPageGO, pages.startPage);
    show(selectedPageGO, pages.selectedPage);
}

void UICanvasManager::ShowStartPage() {
    show(selectedPageGO, false);
    show(startPageGO, true);
    playButtonSound();
}

// Only "My levels" is swapped for the chapters; a level panel that is still on stays on.
void UICanvasManager::ShowSelectedPage() {
    // The chapters, also when "My levels" was the last panel shown.
    if (myLevelsPageGO && myLevelsPageGO->activeSelf()) {
        show(myLevelsPageGO, false);
        show(chapterPageGO, true);
    }
    show(startPageGO, false);
    show(selectedPageGO, true);
    playButtonSound();
}

void UICanvasManager::ShowMyLevels() {
    show(chapterPageGO, false);
    show(levelPageGO, false);
    show(myLevelsPageGO, true);
    show(startPageGO, false);
    show(selectedPageGO, true);
    playButtonSound();
}

void UICanvasManager::EnterGameScene() {
    // Play continues at the stored packaged level, whatever player's level was played before.
    GameDataManager::instance().setPlayerLevelForGameScene("");
    // Asked before the scene changes, so a level that does not open leaves the player on this
    // page.
    if (!GameController::levelOpens(engine(), GameDataManager::instance().getLevelForGameScene())) return;
    engine().loadScene(SceneNames::kGame);
}

void UICanvasManager::OpenEditor() {
    playButtonSound();
    requestEditor(engine(), {EditorRequest::From::Blank});
    engine().loadScene(SceneNames::kEditor);
}

void UICanvasManager::QuitApp() { engine().app().requestQuit(); }

void UICanvasManager::GoFacebook() {
    const std::string url = GameConfig::GAME_APPSTORE_URL(engine());
    LinkOpener::open(engine(), url, "store page");
}

void UICanvasManager::OnRatingClick() {
    playButtonSound();
    if (RatingPlugins* rating = RatingPlugins::Instance()) rating->ShowRating();
    initRating();
}

void UICanvasManager::initRating() {
    // The answer may come after this object is gone, so the callbacks hold a Handle and do nothing
    // once it is empty.
    platform::Handle<UICanvasManager> self = this;
    RatingPlugins::listen(
        [self](int grade) {
            if (self) self->onRate(grade);
        },
        [self] {
            if (self) self->onRatingClose();
        });
}

void UICanvasManager::onRate(int starCount) { RatingPlugins::recordAnswer(starCount); }

bool UICanvasManager::GoBack() {
    // The level panel lies inside the selection page, so it is tested first; the other order would
    // skip the chapters and go straight to the start page.
    if (shows(levelPageGO)) {
        if (SelectedPageController* pages = SelectedPageController::Instance()) pages->EnterChapterPanel();
        return true;
    }
    // The chapters and "My levels" both open from the start page.
    if (shows(selectedPageGO)) {
        ShowStartPage();
        return true;
    }
    return false;
}

std::string UICanvasManager::shownPage() const {
    if (shows(levelPageGO)) return "levels";
    if (shows(myLevelsPageGO)) return "mylevels";
    if (shows(chapterPageGO)) return "chapters";
    if (shows(startPageGO)) return "start";
    return "";
}

// Mode 0 makes the next run open on the start page, whatever page the play scene asked for last.
void UICanvasManager::onApplicationQuit() { CustomPrefs::SetInt(UIConst::LOAD_STARTSCENE_MODE, 0); }

}  // namespace StartScene
