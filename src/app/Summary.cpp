#include "app/Summary.h"

#include <nlohmann/json.hpp>

#include "audio/AudioManager.h"
#include "editor/EditorSession.h"
#include "gameplay/DrawnStroke.h"
#include "gameplay/GameController.h"
#include "gameplay/InkController.h"
#include "gameplay/InkHelper.h"
#include "level/Character.h"
#include "level/Level.h"
#include "level/PlayArea.h"
#include "platform/render/Camera.h"
#include "scenes/ModalPanel.h"
#include "scenes/Scenes.h"
#include "level/TutorialSetting.h"
#include "platform/core/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "progress/GameDataManager.h"
#include "services/AdsManager.h"
#include "start/LevelsManager.h"
#include "start/UICanvasManager.h"
#include "ui/FailDialog.h"
#include "ui/GameUIController.h"
#include "ui/RatingPlugins.h"
#include "ui/Toast.h"
#include "ui/WinDialog.h"

namespace {

// The order of the tests matters: a missing character means a loss only once a win has been ruled
// out, and `isFirstTouchUp` counts only while the level is undecided.
const char* stateOf(const GameController* c) {
    if (!c || !c->currentLevel) return "none";
    if (c->isWin) return "won";
    if (!c->currentLevel->character) return "lost";
    return c->isFirstTouchUp ? "waiting" : "running";
}

// The switches as the player hears them: the manager's sources, or the stored settings before it exists.
const char* onOff(bool on) { return on ? "on" : "off"; }

// The start scene's page on show and, on the level list, the chapter it lists.
void addStartScene(nlohmann::json& j) {
    const StartScene::UICanvasManager* pages = StartScene::UICanvasManager::Instance();
    // Without a manager the page is empty, which is written as null and also keeps the chapter
    // null below.
    const std::string page = pages ? pages->shownPage() : "";
    j["page"] = page.empty() ? nlohmann::json(nullptr) : nlohmann::json(page);
    const StartScene::LevelsManager* levels = StartScene::LevelsManager::Instance();
    j["chapter"] =
        page == "levels" && levels ? nlohmann::json(levels->currentChapterIndex) : nlohmann::json(nullptr);
}

bool shows(const platform::Component* c) { return c && c->gameObject().activeInHierarchy(); }

bool hintShows(const GameController* c) {
    const TutorialSetting* hint = c && c->currentLevel ? c->currentLevel->tutorialSetting : nullptr;
    if (!hint) return false;
    // One active dashed sprite is enough for the hint to count as shown.
    for (const platform::SpriteRenderer* dashed : hint->allDashed)
        if (dashed->gameObject().activeInHierarchy()) return true;
    return false;
}

// What the play screen shows: the open dialog, the stars revealed, the HUD's texts, the hint.
void addPlayScreen(nlohmann::json& j, const GameController* controller) {
    const GameUIController* screen = GameUIController::instance;
    const bool win = screen && shows(screen->winDialog);
    j["dialog"] = win ? "win" : screen && shows(screen->failDialog) ? "fail" : "none";
    j["starsShown"] = win ? screen->winDialog->starsShown() : 0;
    j["levelLabel"] = screen ? nlohmann::json(screen->levelLabelText()) : nlohmann::json(nullptr);
    j["inkText"] = screen ? nlohmann::json(screen->inkText()) : nlohmann::json(nullptr);
    j["hint"] = hintShows(controller);
}

// The ads shown so far in the run and the last request's "npa" extra; the rating prompt while it is open.
void addServices(nlohmann::json& j) {
    const AdsManager* ads = AdsManager::Instance();
    const std::optional<std::string> npa = ads ? ads->lastNpa() : std::nullopt;
    // The counts fall back to 0 without a manager; a missing and an empty "npa" both become null.
    j["ads"] = {{"interstitials", ads ? ads->interstitialsShown() : 0},
                {"rewarded", ads ? ads->rewardedShown() : 0},
                {"npa", npa && !npa->empty() ? nlohmann::json(*npa) : nlohmann::json(nullptr)}};
    const RatingPlugins* rating = RatingPlugins::Instance();
    j["rating"] = rating && rating->ratingShown();
}

// The toast on show: the open screen's, or the one over every screen that tells of links.
nlohmann::json shownToast(const platform::Engine& engine) {
    for (const Toast* toast : engine.findObjectsOfType<Toast>(true))
        if (const auto text = toast->shownText()) return *text;
    return nullptr;
}

// The play area inside the edges in screen pixels, [x, y, w, h] from the bottom left; null without a level.
nlohmann::json playArea(platform::Engine& engine, const GameController* controller) {
    const platform::Camera* camera = platform::Camera::main(engine);
    if (!camera || !controller || !controller->currentLevel) return nullptr;
    const float y = controller->currentLevel->placedY();
    const platform::Vector3 low = camera->worldToScreenPoint({-PlayArea::kHalfWidth, PlayArea::kBottom + y, 0.0f});
    const platform::Vector3 high = camera->worldToScreenPoint({PlayArea::kHalfWidth, PlayArea::kTop + y, 0.0f});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace

std::string runSummary(platform::Engine& engine) {
    const GameController* controller = GameController::instance;
    const int level = GameDataManager::instance().getLevelForGameScene();
    const float stored = GameDataManager::instance().getPlayedLevelUsedInk();
    const std::string& mine = GameDataManager::instance().getPlayerLevelForGameScene();
    int strokes = 0;
    int dots = 0;
    for (const auto& o : engine.objects()) {
        if (o->destroyed()) continue;
        if (o->getComponent<DrawnStroke>()) ++strokes;
        if (o->name() == "Dot") ++dots;
    }
    nlohmann::json j;
    j["scene"] = engine.sceneName();
    j["level"] = controller && controller->currentLevel ? controller->currentLevelIndex : level;
    j["customLevel"] = mine.empty() ? nlohmann::json(nullptr) : nlohmann::json(mine);
    // In the editor, and while it tries its level: the level's name as it stands, typed or not yet typed.
    const EditorSession* editing = EditorSession::current().get();
    if (editing && (engine.sceneName() == Scenes::kEditor ||
                    !GameDataManager::instance().getEditedLevelForGameScene().empty())) {
        const std::string& named = editing->document.level().name;
        j["customLevel"] = named.empty() ? nlohmann::json(nullptr) : nlohmann::json(named);
    }
    j["state"] = stateOf(controller);
    j["usedInk"] = controller && controller->inkController ? controller->inkController->usedInk : 0;
    j["limitInk"] = controller && controller->inkController ? controller->inkController->limitInk : 0;
    j["stored"] = stored;
    j["stars"] = InkHelper::usedInkToStars(stored);
    j["strokes"] = strokes;
    j["dots"] = dots;
    addStartScene(j);
    addServices(j);
    addPlayScreen(j, controller);
    j["toast"] = shownToast(engine);
    j["playArea"] = playArea(engine, controller);
    const std::optional<std::string> modal = Scenes::topModalPanel(engine);
    j["modal"] = modal ? nlohmann::json(*modal) : nlohmann::json(nullptr);
    j["frame"] = engine.time().frameCount;
    const AudioManager* audio = AudioManager::Instance();
    j["music"] = onOff(audio ? !audio->isBGMute() : GameDataManager::instance().getGameMusic());
    j["sound"] = onOff(audio ? !audio->isEffectMute() : GameDataManager::instance().getGameSound());
    return j.dump();
}
