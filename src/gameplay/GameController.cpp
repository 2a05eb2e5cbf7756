#include "gameplay/GameController.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "gameplay/DrawingManager.h"
#include "gameplay/InkController.h"
#include "gameplay/InkHelper.h"
#include "gameplay/PlayAreaCapture.h"
#include "gameplay/PlayServices.h"
#include "gameplay/PlayerLevelRecorder.h"
#include "gameplay/RoutineHelper.h"
#include "level/Character.h"
#include "level/DashedHandler.h"
#include "level/Level.h"
#include "level/LevelFile.h"
#include "level/ObstacleManager.h"
#include "level/Target.h"
#include "level/TutorialSetting.h"
#include "platform/app/Resources.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "progress/GameConfig.h"
#include "progress/GameDataManager.h"
#include "progress/GlobalConfig.h"
#include "progress/Log.h"
#include "ui/GameUIController.h"
#include "ui/Toast.h"

namespace {

// One sixtieth of a second, so a physics step lasts as long as a frame at the target rate of 60
// set in awake.
constexpr float kPhysicsStep = 0.016666668f;
constexpr float kTargetShow2Offset = -0.044089f;
constexpr float kTargetBombOffset = 0.2f;
constexpr float kLeastResult = 0.01f;

void playEffect(platform::Engine& engine, const char* name) {
    if (PlayServices* services = engine.findSubsystem<PlayServices>()) services->PlayAudioEffect(name, 1.0f);
}

// On these levels showTutorial also starts the tutorial; on the others it only reveals the dashed
// pictures.
bool isTutorialLevel(int level) { return level == 1 || level == 5 || level == 8; }

}  // namespace

// The routine is hosted by this controller, so a callback that captures this is dropped together
// with it. Objects that may go earlier are captured as handles and tested when the callback runs.
template <class F>
void GameController::after(float seconds, F callback) {
    startRoutine(RoutineHelper::StartRoutineDelay(seconds, Delegates::CommonCallBack(std::move(callback))));
}

void GameController::awake() {
    instance = this;
    LevelEvents::listener = this;
    engine().time().targetFrameRate = 60;
    engine().time().fixedDeltaTime = kPhysicsStep;
    initInput();
    if (!dealDemo()) setLevel();
}

void GameController::onDestroy() {
    if (instance == this) instance = nullptr;
    if (LevelEvents::listener == this) LevelEvents::listener = nullptr;
}

void GameController::start() {
    if (currentLevel) initGame();
}

void GameController::update() {
    inputHelper.mouseInput();
    inputHelper.touchInput();
}

void GameController::initInput() {
    inputHelper.onTouchUp = [this](platform::Vector3 p) { onTouchUp(p); };
}

bool GameController::dealDemo() {
    PlayServices* services = engine().findSubsystem<PlayServices>();
    const std::string demo = services ? services->targetLevelName() : std::string();
    if (demo.empty()) return false;
    loadLevel(demo);
    return true;
}

bool GameController::levelExists(platform::Engine& engine, int levelIndex) {
    if (levelIndex < 1 || levelIndex > GameDataManager::instance().getLevelCount()) return false;
    return engine.resources().find("levels/Level_" + std::to_string(levelIndex), {".json"}).has_value();
}

std::optional<std::string> GameController::levelRefusal(platform::Engine& engine, int levelIndex) {
    const std::string name = "levels/Level_" + std::to_string(levelIndex);
    const std::string file = name + ".json under " + engine.resources().root().string();
    if (!levelExists(engine, levelIndex)) return "no such level (no " + file + ")";
    const std::optional<std::string> text = engine.resources().readText(name, {".json"});
    if (!text) return file + " cannot be read";
    std::string problem;
    if (!readLevelFile(*text, problem)) return file + " is refused: " + problem;
    return std::nullopt;
}

bool GameController::levelOpens(platform::Engine& engine, int levelIndex) {
    if (!levelExists(engine, levelIndex)) return true;
    const std::optional<std::string> refusal = levelRefusal(engine, levelIndex);
    if (!refusal) return true;
    Log::e("GAME", "level " + std::to_string(levelIndex) + " cannot be loaded: " + *refusal);
    Toast::showOnScreen(engine, "Level " + std::to_string(levelIndex) + " could not be loaded");
    return false;
}

void GameController::setLevel() {
    GameDataManager& data = GameDataManager::instance();
    if (!data.getEditedLevelForGameScene().empty()) {
        loadLevel(GameDataManager::EDITED_LEVEL_TEMPLATE);
        return;
    }
    if (!data.getPlayerLevelForGameScene().empty()) {
        loadLevel(GameDataManager::PLAYER_LEVEL_TEMPLATE_PRE + data.getPlayerLevelForGameScene());
        return;
    }
    int n = data.getLevelForGameScene();
    // A stored level that is not there would open an empty scene on this and every later start.
    if (!levelExists(engine(), n)) {
        const int fallback = firstPlayableLevel();
        Log::e("GAME",
               "level " + std::to_string(n) + " does not exist, playing level " + std::to_string(fallback));
        data.setLevelForGameScene(fallback);
        n = fallback;
    }
    loadLevel("Level_" + std::to_string(n));
}

// The first unsolved level there is, else the first level there is; 1 when there is none at all.
int GameController::firstPlayableLevel() {
    GameDataManager& data = GameDataManager::instance();
    const int count = data.getLevelCount();
    int firstExisting = 0;
    // If only levels 1 and 3 have files and 1 is finished, the loop remembers 1, skips 2 and
    // returns 3; once 3 is finished too, it falls through and returns 1.
    for (int level = 1; level <= count; ++level) {
        if (!levelExists(engine(), level)) continue;
        if (!data.isLevelFinish(level)) return level;
        if (firstExisting == 0) firstExisting = level;
    }
    return firstExisting > 0 ? firstExisting : 1;
}

void GameController::loadLevel(const std::string& levelName) {
    const platform::Template tmpl = engine().loadTemplate("levels/" + levelName);
    if (!tmpl) return;
    currentLevel = engine().instantiate(tmpl).getComponent<Level>();
    // The text between the first "_" and the next one (or the end); a name without a number reads as 0.
    const std::size_t first = levelName.find('_');
    const std::size_t second = levelName.find('_', first + 1);
    const std::string number =
        first == std::string::npos ? "" : levelName.substr(first + 1, second - first - 1);
    currentLevelIndex = 0;
    // A player's level has no number, whatever its name holds.
    if (!levelName.starts_with(GameDataManager::PLAYER_LEVEL_TEMPLATE_PRE))
        std::from_chars(number.data(), number.data() + number.size(), currentLevelIndex);
    if (currentLevelIndex == preLevel) {
        ++retryCount;
        return;
    }
    preLevel = currentLevelIndex;
    retryCount = 0;
}

void GameController::initGame() {
    if (drawingManager) drawingManager->gameObject().setActive(true);
    Character* character = currentLevel->character.get();
    Target* target = currentLevel->target.get();
    if (character && character->rigidbody2D)
        character->rigidbody2D->setBodyType(platform::Rigidbody2D::BodyType::Kinematic);
    // The target is hidden for two seconds while its entrance effects play at its position. The
    // callback tests each handle because an effect without a template was never created, and the
    // target may be gone by then.
    if (target) {
        platform::GameObject& targetObject = target->gameObject();
        targetObject.setActive(false);
        const platform::Vector3 at = targetObject.transform().position();
        platform::Handle<platform::GameObject> show, show2;
        if (effectTargetShow) show = engine().instantiate(effectTargetShow, at);
        if (effectTargetShow2)
            show2 = engine().instantiate(effectTargetShow2,
                                         at + platform::Vector3{0.0f, kTargetShow2Offset, 0.0f});
        platform::Handle<platform::GameObject> shown = targetObject;
        after(2.0f, [this, show, show2, shown] {
            if (show) engine().destroy(*show);
            if (show2) engine().destroy(*show2);
            if (shown) shown->setActive(true);
        });
    }
    deriveInkBudget();
    decideHint();
    platform::Handle<Target> reached = target;
    after(0.1f, [this, reached] {
        if (screenShotRegion && reached)
            screenShotRegion->transform().setPosition(reached->transform().position());
    });
    if (screenShotCapture)
        screenShotCapture->captureFinish = [this](std::shared_ptr<platform::Sprite> s) {
            onScreenShotFinish(std::move(s));
        };
}

std::optional<int> GameController::hintInkBudget(const TutorialSetting& tutorial) {
    int sum = 0;
    for (platform::SpriteRenderer* dashed : tutorial.allDashed) {
        const auto points = DashedHandler::getDashedPositionFromSprite(*dashed);
        sum += InkHelper::TutorialPathPointToInk(static_cast<int>(points.size()));
    }
    // A hint whose pictures hold no dash would make a budget of 0, and every result a division by 0.
    const int budget = static_cast<int>(static_cast<double>(sum) / 0.3);
    if (budget < 1) return std::nullopt;
    return budget;
}

void GameController::deriveInkBudget() {
    TutorialSetting* tutorial = currentLevel->tutorialSetting;
    if (!tutorial || !inkController) return;
    if (const auto budget = hintInkBudget(*tutorial)) inkController->limitInk = *budget;
}

// The order of the cases matters: a hint requested for this level or marked automatic also informs
// the interface, whereas the global switch shows the hint without doing so. In the remaining case
// the pictures are switched off, so this must run after deriveInkBudget has read them.
void GameController::decideHint() {
    TutorialSetting* tutorial = currentLevel->tutorialSetting;
    const bool automatic = tutorial && tutorial->tutorialType == TutorialType::Auto;
    if (currentLevelIndex == tutorialShowLevelIndex || automatic) {
        showTutorial();
        if (GameUIController::instance) GameUIController::instance->dealAdsButtonWhenTutorialValid();
        return;
    }
    if (GlobalConfig::NEED_SHOW_TUTORRIAL) {
        showTutorial();
        return;
    }
    if (!tutorial) return;
    for (platform::SpriteRenderer* dashed : tutorial->allDashed) dashed->gameObject().setActive(false);
}

void GameController::showTutorial() {
    if (!currentLevel || !currentLevel->tutorialSetting) return;
    TutorialSetting* tutorial = currentLevel->tutorialSetting;
    for (platform::SpriteRenderer* dashed : tutorial->allDashed) dashed->gameObject().setActive(true);
    if (!isTutorialLevel(currentLevelIndex)) return;
    // Held as a handle because the level can be destroyed during the short wait.
    platform::Handle<TutorialSetting> pending = tutorial;
    after(0.1f, [pending] {
        if (pending) pending->StartTutorial();
    });
}

void GameController::onTouchUp(platform::Vector3) {
    // A release without a stroke leaves isFirstTouchUp set, so a stray tap does not use up the one
    // release that starts the physics.
    if (!isFirstTouchUp || !currentLevel || !drawingManager || drawingManager->newVerticies.empty()) return;
    isFirstTouchUp = false;
    makeRigidbodyGo();
}

// Undoes the kinematic hold from initGame and activates the yellow obstacles at the same moment,
// so both enter play together.
void GameController::makeRigidbodyGo() {
    Character* character = currentLevel ? currentLevel->character.get() : nullptr;
    if (character && character->rigidbody2D)
        character->rigidbody2D->setBodyType(platform::Rigidbody2D::BodyType::Dynamic);
    if (ObstacleManager::instance) ObstacleManager::instance->activeObstacle(ObstacleType::Yellow);
}

void GameController::onCharacterMeetTarget(platform::GameObject&, platform::GameObject& targetObj) {
    // The level's tile shows how the player solved it: the play area as the ball reaches the target. A
    // player's level, or one in the editor, has no tile among the packaged levels' to take.
    const GameDataManager& data = GameDataManager::instance();
    if (!isWin && screenShotCapture && data.getPlayerLevelForGameScene().empty() &&
        data.getEditedLevelForGameScene().empty())
        screenShotCapture->savePlayArea(GameDataManager::instance().getLevelForGameScene());
    isWin = true;
    const platform::Vector3 at = targetObj.transform().position();
    platform::Handle<platform::GameObject> hide;
    if (effectTargetHide) hide = engine().instantiate(effectTargetHide, at);
    if (effectTargetBomb)
        engine().instantiate(effectTargetBomb, at + platform::Vector3{0.0f, kTargetBombOffset, 0.0f});
    engine().destroy(targetObj);
    after(3.0f, [this, hide] {
        if (hide) engine().destroy(*hide);
    });
    after(1.1f, [this] { recordResultAndOpenWinDialog(); });
    playEffect(engine(), "win");
    after(1.0f, [] { addAdsCounterAndDealAds(); });
    if (GameUIController::instance) GameUIController::instance->dealRateBg();
    after(3.5f, [] {
        if (GameUIController::instance) GameUIController::instance->dealRate();
    });
}

void GameController::recordResultAndOpenWinDialog() {
    GameDataManager& data = GameDataManager::instance();
    // A win is solved, and only a result above 0 counts as solved, so a win with (almost) no ink still
    // stores the smallest one.
    const float ratio =
        std::max(kLeastResult, InkHelper::usedInkRatio(inkController->usedInk, inkController->limitInk));
    // A record that does not count as solved (0 from before that rule) gives way to any win.
    const float stored = data.getPlayedLevelUsedInk();
    if (stored <= 0.0f || stored > ratio) {
        data.finishPlayedLevel(ratio);
        if (playerLevelRecorder) playerLevelRecorder->keepWinningRun(ratio);
    }
    if (GameUIController::instance) GameUIController::instance->showWinDialog();
    if (drawingManager) drawingManager->gameObject().setActive(false);
}

void GameController::onCharacterMeetEdges(platform::GameObject& characterObj, platform::GameObject&) {
    if (isWin || isLost) return;
    isLost = true;
    if (effectCharacterBomb) engine().instantiate(effectCharacterBomb, characterObj.transform().position());
    engine().destroy(characterObj);
    after(1.25f, [this] {
        if (GameUIController::instance) GameUIController::instance->showFailDialog();
        if (drawingManager) drawingManager->gameObject().setActive(false);
    });
    playEffect(engine(), "lose");
    after(1.0f, [] { addAdsCounterAndDealAds(); });
}

// Levels up to show_ad_min_level do not count. The counter is static, so it runs on across reloads
// and wraps once it passes the interval: with an interval of 2 it goes 1, 2, 0.
void GameController::addAdsCounterAndDealAds() {
    if (!instance || instance->currentLevelIndex <= GameConfig::show_ad_min_level) return;
    ++adsCounter;
    if (adsCounter > GameConfig::Ad_level_interval) adsCounter = 0;
}

void GameController::onLevelPlaced(float y) {
    if (GameUIController::instance && GameUIController::instance->eitorEdges)
        GameUIController::instance->eitorEdges->transform().setPosition({0.0f, y, 0.0f});
}

void GameController::onScreenShotFinish(std::shared_ptr<platform::Sprite>) { Log::i("onScreenShotFinish"); }
