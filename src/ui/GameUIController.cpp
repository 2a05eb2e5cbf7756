/*
 * Runs the play scene's interface: it labels the level, mirrors the ink use on the bar, opens the
 * win and fail dialogs and answers the hint, rating, settings and leaving buttons. Which level is
 * played is kept in GameDataManager; the label, the next step and the home button look for a level
 * on trial first, then for a player's level, then fall back to the packaged one. What has to
 * outlast a scene load goes into the preferences, GameDataManager or the static fields of
 * GameController, because this component belongs to the scene.
 */
#include "ui/GameUIController.h"

#include "gameplay/GameController.h"
#include "gameplay/InkController.h"
#include "gameplay/InkHelper.h"
#include "gameplay/PlayServices.h"
#include "gameplay/RoutineHelper.h"
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/render/Sprite.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/GameConfig.h"
#include "progress/GameDataManager.h"
#include "progress/GlobalConfig.h"
#include "progress/Log.h"
#include "progress/UIConst.h"
#include "shared/SceneNames.h"
#include "ui/FailDialog.h"
#include "ui/RatingPanelManager.h"
#include "ui/RatingPlugins.h"
#include "ui/Toast.h"
#include "ui/WinDialog.h"

namespace {

constexpr const char* kNoVideo = "There is no rewarded video.";
constexpr float kHintAfterVideo = 2.0f;
// Tall notched screens: the top bar and the ink display move down by this many canvas units.
constexpr float kTallScreenShift = 105.0f;
// What the start scene opens on, by "LoadStartSceneMode".
constexpr int kChapterSelection = 1;
// Both numbers must agree with UICanvasManager::pagesForMode, where 1 opens the chapter panel and
// 2 the level panel.
constexpr int kLevelSelection = 2;

void playButtonSound(platform::Engine& engine) {
    if (PlayServices* services = engine.findSubsystem<PlayServices>())
        services->PlayAudioEffect("button", 1.0f);
}

void countInterstitialOccasion(platform::Engine& engine) {
    if (PlayServices* services = engine.findSubsystem<PlayServices>()) services->ShowInterstitial();
}

// Without PlayServices no video counts as ready, so a hint that costs one ends with the toast.
bool rewardedVideoReady(platform::Engine& engine) {
    PlayServices* services = engine.findSubsystem<PlayServices>();
    return services && services->GetRewardAvailable();
}

void showRewardedVideo(platform::Engine& engine) {
    if (PlayServices* services = engine.findSubsystem<PlayServices>()) services->ShowVideoReward();
}

}  // namespace

void GameUIController::start() {
    if (inkController) inkController->onInkUsing = [this](int used) { onInkUsing(used); };
    // The order of the tests decides the label: a level on trial, a player's level, a name given
    // by the play services, and last the packaged number. dealDemo sets the label itself and tells
    // whether it did.
    const std::string& mine = GameDataManager::instance().getPlayerLevelForGameScene();
    if (!GameDataManager::instance().getEditedLevelForGameScene().empty())
        setLevelLabel("Test play");
    else if (!mine.empty())
        setLevelLabel(mine);
    else if (!dealDemo())
        setLevelLabel("Level " + std::to_string(GameDataManager::instance().getLevelForGameScene()));
    setInk(1.0f, "100%");
    initHintIconInTopBar();
    if (needHighLightHintInGame() && highLightHint) highLightHint->setActive(true);
    if (GlobalConfig::IS_IPHONEX)
        for (platform::RectTransform* moved : {topMenu, inkContent})
            if (moved) moved->setPosition(moved->position() - platform::Vector2{0.0f, kTallScreenShift});
}

// Gives 0 while there is no GameController.
int GameUIController::currentLevel() const {
    return GameController::instance ? GameController::instance->currentLevelIndex : 0;
}

// The icon is shown at its picture's own size.
void GameUIController::initHintIconInTopBar() {
    if (!HintIconInTopBar) return;
    // The level at show_ad_min_level is itself still free; the hint handlers draw the same border,
    // so the icon matches what a press costs.
    const bool video = currentLevel() > GameConfig::show_ad_min_level;
    const std::shared_ptr<platform::Sprite>& look = video ? HintIconWithVideo : HintIconWithoutVideo;
    if (!look) return;
    HintIconInTopBar->setSprite(look, video ? "icon/hintWithVideo" : "icon/hint");
    if (auto* rect = HintIconInTopBar->gameObject().getComponent<platform::RectTransform>())
        rect->setSize({static_cast<float>(look->rect().width), static_cast<float>(look->rect().height)});
}

void GameUIController::setLevelLabel(std::string text) {
    if (levelLable) levelLable->setText(std::move(text));
}

void GameUIController::setInk(float bar, std::string text) {
    if (inkBar) inkBar->setValue(bar);
    if (inkNumber) inkNumber->setText(std::move(text));
}

std::string GameUIController::levelLabelText() const { return levelLable ? levelLable->text() : ""; }
std::string GameUIController::inkText() const { return inkNumber ? inkNumber->text() : ""; }
float GameUIController::inkBarValue() const { return inkBar ? inkBar->value() : 0.0f; }

// "Level_12" reads "Level 12": the pieces before and after the first "_".
bool GameUIController::dealDemo() {
    PlayServices* services = engine().findSubsystem<PlayServices>();
    const std::string name = services ? services->targetLevelName() : std::string();
    if (name.empty()) return false;
    const std::size_t cut = name.find('_');
    if (cut == std::string::npos) {
        setLevelLabel(name);
        return true;
    }
    // A second "_" ends the number: "Level_12_b" reads "Level 12". Without one `end` is npos, the
    // length passed to substr is then larger than what is left, and substr takes the rest of the
    // name.
    const std::size_t end = name.find('_', cut + 1);
    setLevelLabel(name.substr(0, cut) + " " + name.substr(cut + 1, end - cut - 1));
    return true;
}

// A used ratio of 0.375 leaves 0.625 on the bar and "62%" beside it, as the cast drops the
// fraction. Use beyond the limit would make the rest negative and is shown as 0. A limit below 1
// leaves the display as it was.
void GameUIController::onInkUsing(int used) {
    if (!inkController || inkController->limitInk < 1) return;
    const float remaining = 1.0f - InkHelper::usedInkRatio(used, inkController->limitInk);
    if (remaining <= 0.0f) {
        setInk(0.0f, "0%");
        return;
    }
    const float percent = remaining * 100.0f;
    setInk(remaining, std::to_string(static_cast<int>(percent)) + "%");
}

bool GameUIController::needHighLightHintInGame() const {
    const int level = currentLevel();
    return level == 7 || level == 15 || GameController::retryCount >= GameConfig::retry;
}

void GameUIController::showWinDialog() {
    if (!winDialog || !inkController) return;
    winDialog->gameObject().setActive(true);
    const float fraction = InkHelper::usedInkRatio(inkController->usedInk, inkController->limitInk);
    const int stars = InkHelper::usedInkToStars(fraction);
    // A player's level has a call of its own, since the stored packaged number is not the level
    // just won.
    if (!GameDataManager::instance().getPlayerLevelForGameScene().empty()) return winDialog->showPlayersLevel(stars);
    winDialog->show(GameDataManager::instance().getLevelForGameScene(), stars);
}

// The interstitial occasion counts even when no dialog is set.
void GameUIController::showFailDialog() {
    if (failDialog) failDialog->show();
    countInterstitialOccasion(engine());
}

void GameUIController::dealAdsButtonWhenTutorialValid() {
    for (platform::GameObject* button : adsButtons)
        if (button) button->setActive(false);
}

void GameUIController::showToast(const std::string& info) {
    if (toast) toast->show(info);
}

int GameUIController::getChapterNeededStar(int index) { return GameConfig::chapterStarRequirement(index); }

// Stars matter only for the step into another chapter. If chapter 2 begins at level 11, levels 1
// to 9 return true at once, while level 10 adds up the stars of levels 1 to 10 and compares them
// with what chapter 2 needs. Levels without a result add nothing. A refusal shows the toast here,
// so the caller need not tell the player.
bool GameUIController::canPlayNextLevel() {
    GameDataManager& data = GameDataManager::instance();
    const int level = currentLevel();
    const int chapter = data.getChapterByLevelIndex(level);
    if (level + 1 != data.getChapterFirstLevelIndex(chapter + 1)) return true;
    int sum = 0;
    for (int i = 1; i <= level; ++i) {
        const float fraction = data.getLevelUsedInk(i);
        if (fraction > 0.0f) sum += InkHelper::usedInkToStars(fraction);
    }
    const int needed = getChapterNeededStar(chapter + 1);
    if (sum >= needed) return true;
    showToast("Collect " + std::to_string(needed) + " stars to unlock");
    return false;
}

void GameUIController::nextLevel() {
    GameDataManager& data = GameDataManager::instance();
    const int level = currentLevel();
    // A level on trial goes back to its editor.
    if (!data.getEditedLevelForGameScene().empty()) {
        engine().loadScene(SceneNames::kEditor);
        return;
    }
    // A player's level leads to no packaged one: back to "My levels".
    if (!data.getPlayerLevelForGameScene().empty()) return backToMyLevels();
    // With 100 packaged levels, level 100 gives 100 < 101: there is no next level, and the start
    // scene opens on the chapter list instead.
    if (data.getLevelCount() < level + 1) {
        platform::PreferenceStore& prefs = engine().prefs();
        prefs.setInt(UIConst::CURRENT_CHAPTER_INDEX, 1);
        prefs.setInt(UIConst::LOAD_STARTSCENE_MODE, kChapterSelection);
        engine().loadScene(SceneNames::kStart);
        return;
    }
    // Both checks come before the next level is stored, so a refusal leaves the stored level as it
    // was and the player in this scene.
    if (!canPlayNextLevel() || !GameController::levelOpens(engine(), level + 1)) return;
    data.setLevelForGameScene(level + 1);
    engine().loadScene(SceneNames::kGame);
    playButtonSound(engine());
    // -1 matches no level number, which drops the hint remembered for the level being left.
    GameController::tutorialShowLevelIndex = -1;
    countInterstitialOccasion(engine());
}

// Unlike the next and home steps, this does not clear tutorialShowLevelIndex, as the same level is
// loaded again.
void GameUIController::RestartInEditor() {
    engine().loadScene(SceneNames::kGame);
    playButtonSound(engine());
    GameController::addAdsCounterAndDealAds();
}

// Clearing the name lets later play go back to the packaged levels. The stored mode makes the
// start scene open on "My levels", and UICanvasManager then sets it back to 0.
void GameUIController::backToMyLevels() {
    GameDataManager::instance().setPlayerLevelForGameScene("");
    engine().prefs().setInt(UIConst::LOAD_STARTSCENE_MODE, UIConst::MY_LEVELS_MODE);
    engine().loadScene(SceneNames::kStart);
    playButtonSound(engine());
}

void GameUIController::demoOnHomeClick() {
    if (!GameDataManager::instance().getEditedLevelForGameScene().empty()) {
        engine().loadScene(SceneNames::kEditor);
        return;
    }
    if (!GameDataManager::instance().getPlayerLevelForGameScene().empty()) return backToMyLevels();
    engine().loadScene(SceneNames::kStart);
    platform::PreferenceStore& prefs = engine().prefs();
    // Together with the level mode below, this brings the player back to the level list of the
    // chapter just played.
    prefs.setInt(UIConst::CURRENT_CHAPTER_INDEX,
                 GameDataManager::instance().getChapterByLevelIndex(currentLevel()));
    prefs.setInt(UIConst::LOAD_STARTSCENE_MODE, kLevelSelection);
    playButtonSound(engine());
    GameController::tutorialShowLevelIndex = -1;
}

void GameUIController::showHint() {
    if (GameController::instance) GameController::instance->showTutorial();
    GameController::tutorialShowLevelIndex = currentLevel();
    dealAdsButtonWhenTutorialValid();
}

// Beyond the free levels a hint costs a rewarded video; without one ready only the toast says so. True
// when the video started.
bool GameUIController::startHintVideo() {
    if (!rewardedVideoReady(engine())) {
        showToast(kNoVideo);
        return false;
    }
    showRewardedVideo(engine());
    return true;
}

// `grant` points to the method that gives the hint, so play and the fail dialog share one delay
// and differ only in what runs after it.
void GameUIController::afterVideo(void (GameUIController::*grant)()) {
    startRoutine(RoutineHelper::StartRoutineDelay(
        kHintAfterVideo, Delegates::CommonCallBack([this, grant] { (this->*grant)(); })));
}

void GameUIController::getHintViaVideoAdsInGame() {
    // The highlight goes at the press itself, even when no video is ready and no hint follows.
    if (highLightHint && highLightHint->activeSelf()) highLightHint->setActive(false);
    if (currentLevel() <= GameConfig::show_ad_min_level) {
        showHint();
        return;
    }
    if (!startHintVideo()) return;
    afterVideo(&GameUIController::showHint);
    Log::i("hinnnnntttttt.....");
}

// After a video from a dialog the hint comes as it does in play: two seconds later, by reloading with it.
void GameUIController::getHintViaVideoAdsInFailDialog() {
    if (currentLevel() <= GameConfig::show_ad_min_level) {
        setHintAndReload();
        return;
    }
    if (startHintVideo()) afterVideo(&GameUIController::setHintAndReload);
}

// The level is remembered in a static field because the reload replaces the scene's objects;
// showing the hint in the present scene would lose it.
void GameUIController::setHintAndReload() {
    GameController::tutorialShowLevelIndex = currentLevel();
    engine().loadScene(SceneNames::kGame);
}

// Tests the same two occasions as dealRate but only switches the background on; the count, the
// date and the first-time flag stay untouched.
void GameUIController::dealRateBg() {
    const GameDataManager& data = GameDataManager::instance();
    if (currentLevel() == GameConfig::score_first && !data.hasShowRate() && rateBg) rateBg->setActive(true);
    if (RatingPlugins::getToday() == data.getLastRateDate()) return;
    if (data.get3StarCountSinceLastRate() >= GameConfig::score_interval && rateBg) rateBg->setActive(true);
}

// Asks for a rating on one of two occasions: at level score_first if that was never done, or once
// enough three-star wins have gathered, on a day without an earlier request. The win just made is
// counted before the tests, so with an interval of 5 and a count of 4 it opens the dialog and the
// count restarts at 0. A win on a day already used still counts towards a later one, and the first
// occasion leaves the count as it is.
void GameUIController::dealRate() {
    if (rateBg) rateBg->setActive(false);
    GameDataManager& data = GameDataManager::instance();
    if (!data.needRate()) return;
    if (inkController && InkHelper::usedInkToStars(
                             InkHelper::usedInkRatio(inkController->usedInk, inkController->limitInk)) == 3)
        data.set3StarCountSinceLastRate(data.get3StarCountSinceLastRate() + 1);
    if (currentLevel() == GameConfig::score_first && !data.hasShowRate()) {
        showRateDialog();
        data.setHasShowRate(true);
        return;
    }
    if (RatingPlugins::getToday() == data.getLastRateDate()) return;
    if (data.get3StarCountSinceLastRate() < GameConfig::score_interval) return;
    showRateDialog();
    data.set3StarCountSinceLastRate(0);
}

void GameUIController::showRateDialog() {
    if (RatingPlugins* rating = RatingPlugins::Instance()) rating->ShowRating();
    initRating();
    // The day is stored when the panel is asked for, not when an answer comes, so closing it
    // unanswered also uses up the day for the three-star occasion.
    GameDataManager::instance().setLastRateDate(RatingPlugins::getToday());
}

void GameUIController::initRating() {
    // As the rating may be answered after the scene has changed, the callbacks hold a Handle and
    // check it before each call.
    platform::Handle<GameUIController> self = this;
    RatingPlugins::listen(
        [self](int grade) {
            if (self) self->onRate(grade);
        },
        [self] {
            if (self) self->onRatingClose();
        });
}

void GameUIController::onRate(int starCount) { RatingPlugins::recordAnswer(starCount); }

void GameUIController::openSettings() {
    if (!settingsMenu) return;
    settingsMenu->setActive(true);
    playButtonSound(engine());
}

void GameUIController::closeSettings() {
    if (!settingsMenu) return;
    settingsMenu->setActive(false);
    playButtonSound(engine());
}

bool GameUIController::settingsOpen() const { return settingsMenu && settingsMenu->activeSelf(); }
